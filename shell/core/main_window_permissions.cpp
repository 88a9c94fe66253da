/*
 * Grants four commands to the main window; grants are stored by name, so handlers may be
 * registered before or after.
 */
#include "core/main_window_permissions.h"

#include <build_settings.h>

namespace pennory {

void grant_main_window_commands(CommandTable& table) {
  const std::string label(kMainWindowLabel);
  table.grant(label, std::string(build_settings::CMD_APP_VERSION));
  table.grant(label, "set_ui_lang");
  table.grant(label, "update_status");
  table.grant(label, "install_update");
}

}  // namespace pennory
