/*
 * Binds each tray action to a call on the shell. The closures hold a reference, so the shell must
 * outlive them, and they ask for the window and updater at every call, because either may be
 * absent at that moment.
 */
#include "core/tray/shell_actions.h"

#include "core/shell.h"

namespace pennory::tray {

ShellActions shell_actions(Shell& shell) {
  ShellActions a;
  a.show_main_window = [&shell] { shell.show_main_window(); };
  a.run_in_main_page = [&shell](std::string_view script) {
    platform::Window* window = shell.main_window();
    if (!window) return false;
    (void)window->run_script(script);
    return true;
  };
  a.set_main_title = [&shell](std::string_view title) {
    if (platform::Window* window = shell.main_window()) (void)window->set_title(title);
  };
  a.save_window_state = [&shell] { shell.save_window_state(); };
  // Without an updater this answers false, which makes the tray's quit go on to exit_app.
  a.try_install_pending = [&shell] {
    return shell.updater() != nullptr && shell.updater()->try_install_pending();
  };
  a.exit_app = [&shell](int code) { shell.platform().app.quit(code); };
  return a;
}

}  // namespace pennory::tray
