/*
 * Builds the tray and turns its events into calls on ShellActions. create_tray puts the item
 * handles into a shared slot and hands the backend two callbacks that lead back to on_menu_event
 * and on_tray_event. A language change goes through the same slot to relabel the items, then
 * updates the tooltip and the window title.
 */
#include "core/tray/tray_controller.h"

#include "core/tray/tray_labels.h"

namespace pennory::tray {

TrayController::TrayController(ShellActions actions, GuardedSlot<TrayItemHandles>& items)
    : actions_(std::move(actions)), items_(items) {}

Result<void> TrayController::create_tray(platform::TrayBackend& backend) {
  const TrayLabels& zh = kChineseLabels;
  auto open = backend.create_item("open", std::string(zh.open));
  if (!open) return open.error();
  auto memo = backend.create_item("memo", std::string(zh.memo));
  if (!memo) return memo.error();
  auto quit = backend.create_item("quit", std::string(zh.quit));
  if (!quit) return quit.error();

  // Reached only when all three items exist, so the slot never receives a partial set. If the icon
  // fails below, the handles stay in the slot.
  items_.put(TrayItemHandles{*open, *memo, *quit});

  platform::TrayIconSpec spec;
  spec.id = std::string(kTrayId);
  spec.tooltip = std::string(zh.title);
  spec.menu = {*open, *memo, nullptr, *quit};
  spec.menu_on_left_click = false;
  // Both callbacks capture this, so the controller must stay at the same address for as long as
  // the icon can deliver events.
  spec.on_menu_event = [this](const std::string& id) { on_menu_event(id); };
  spec.on_tray_event = [this](const platform::TrayEvent& e) { on_tray_event(e); };
  auto icon = backend.create_icon(std::move(spec));
  if (!icon) return icon.error();
  icon_ = std::move(*icon);
  return {};
}

void open_memo(const ShellActions& actions) {
  actions.show_main_window();
  // A failing script is ignored: the window is shown either way.
  actions.run_in_main_page(kMemoScript);
}

void on_memo_shortcut(const platform::ShortcutEvent& event, const ShellActions& actions) {
  if (event.state == platform::ShortcutState::kPressed && event.combination == kMemoShortcut) {
    open_memo(actions);
  }
}

void TrayController::set_ui_lang(std::string_view lang) {
  const TrayLabels& labels = labels_for(lang);
  // The slot and icon_ are empty until create_tray has filled them. A language set earlier then
  // changes only the window title.
  items_.with([&](const std::optional<TrayItemHandles>& h) {
    if (!h) return;
    h->open->set_label(labels.open);
    h->memo->set_label(labels.memo);
    h->quit->set_label(labels.quit);
  });
  if (icon_ && icon_->id() == kTrayId) icon_->set_tooltip(labels.title);
  actions_.set_main_title(labels.title);
}

void TrayController::on_menu_event(const std::string& item_id) {
  if (item_id == "open") {
    actions_.show_main_window();
  } else if (item_id == "memo") {
    open_memo();
  } else if (item_id == "quit") {
    // The state is saved first, because a successful install ends the process and leaves no later
    // chance. When nothing is installed, the normal exit follows.
    actions_.save_window_state();
    if (actions_.try_install_pending()) return;  // the process is ending
    actions_.exit_app(0);
  }
}

void TrayController::on_tray_event(const platform::TrayEvent& event) {
  // One click can report both a press and a release, and acting on the release alone shows the
  // window once.
  if (event.kind == platform::TrayEventKind::kClick &&
      event.button == platform::TrayButton::kLeft &&
      event.state == platform::TrayButtonState::kUp) {
    actions_.show_main_window();
  }
}

}  // namespace pennory::tray
