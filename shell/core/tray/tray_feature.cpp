/*
 * Connects the tray and the memo shortcut to the shell. Both classes derive their actions from the
 * shell once, at construction, and the command and shortcut callbacks registered here lead back
 * into these objects.
 */
#include "core/tray/tray_feature.h"

#include "core/shell.h"
#include "core/tray/shell_actions.h"

namespace pennory::tray {

TrayFeatureImpl::TrayFeatureImpl(Shell& shell, std::unique_ptr<platform::TrayBackend> backend)
    : backend_(std::move(backend)), controller_(shell_actions(shell), shell.slots().tray_items) {}

void TrayFeatureImpl::register_commands(CommandTable& table) {
  // The handler keeps a bare `this`, so this object has to outlive every use of the command table.
  table.add("set_ui_lang", [this](const nlohmann::json& args) -> Result<nlohmann::json> {
    auto lang = string_argument(args, "set_ui_lang", "lang");
    if (!lang) return lang.error();
    controller_.set_ui_lang(*lang);
    return nlohmann::json();
  });
}

Result<void> TrayFeatureImpl::build() { return controller_.create_tray(*backend_); }

ShortcutFeatureImpl::ShortcutFeatureImpl(Shell& shell,
                                         std::unique_ptr<platform::GlobalShortcut> shortcut)
    : actions_(shell_actions(shell)), shortcut_(std::move(shortcut)) {}

Result<void> ShortcutFeatureImpl::register_shortcut() {
  // A null service is an accepted input and becomes an error result here, before the pointer is
  // used.
  if (!shortcut_) return make_error("shortcut", "no global-shortcut service on this desktop");
  return shortcut_->register_shortcut(
      kMemoShortcut, [this](const platform::ShortcutEvent& e) { on_memo_shortcut(e, actions_); });
}

}  // namespace pennory::tray
