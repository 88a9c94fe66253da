// Stand-in until the tray lands: no tray icon; set_ui_lang only follows the
// UI language in the window title. Delete this file when adding the tray.
#include "core/features.h"
#include "core/shell.h"

namespace pennory {
namespace {

class NoTray final : public TrayFeature {
 public:
  explicit NoTray(Shell& shell) : shell_(shell) {}

  void register_commands(CommandTable& table) override {
    table.add("set_ui_lang", [this](const nlohmann::json& args) -> Result<nlohmann::json> {
      auto lang = string_argument(args, "set_ui_lang", "lang");
      if (!lang) return lang.error();
      if (auto* window = shell_.main_window()) (void)window->set_title("Pennory");
      return nlohmann::json();
    });
  }
  Result<void> build() override { return {}; }

 private:
  Shell& shell_;
};

}  // namespace

std::unique_ptr<TrayFeature> make_tray(Shell& shell) { return std::make_unique<NoTray>(shell); }

}  // namespace pennory
