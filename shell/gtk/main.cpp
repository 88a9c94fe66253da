// The pennory executable: the single-instance guard first, then GTK, then the
// shell's start-up. Any failure ends the process with one line on standard
// error.
#include <build_settings.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/launch_arguments.h"
#include "core/main_window_permissions.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/shell.h"
#include "core/single_instance.h"
#include "core/url.h"
#include "gtk/gio_browser_opener.h"
#include "gtk/gtk_application.h"
#include "gtk/gtk_main_thread.h"
#include "gtk/locale_setup.h"
#include "gtk/service_config.h"
#include "gtk/webkit_backend.h"

namespace {

int fail(pennory::Log& log, const std::string& error) {
  log.failure(pennory::messages::kStartFailed, error);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pennory;
  StderrLog log;

  // Step 1: the single-instance guard, before anything else is created.
  auto guard = SingleInstance::acquire(runtime_dir(), std::string(build_settings::APP_IDENTIFIER));
  if (!guard) return fail(log, guard.error().message);
  if ((*guard)->role() == SingleInstance::Role::kHandedOver) return 0;

  // One window class for every build of the shell (desktop files match on it).
  g_set_prgname("pennory");
  gdk_set_program_class("Pennory");
  const std::string ui_language = gtk::set_up_locale();
  if (!gtk_init_check(&argc, &argv)) return fail(log, "cannot open the display");
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const LaunchArguments launch = parse_launch_arguments(args);

  gtk::GtkMainThread main_thread;
  gtk::GioBrowserOpener browser;
  Shell* shell_ptr = nullptr;
  gtk::GtkApplicationLoop app([&shell_ptr] {
    if (shell_ptr) shell_ptr->save_window_state();
  });
  gtk::WebKitBackendOptions web_options{data_dir(), cache_dir(), ui_language, {}, {}};
  if (launch.automation) {
    web_options.automation_window = std::string(kMainWindowLabel);
    web_options.on_automation_closed = [&app] { app.quit(0); };
  }
  gtk::WebKitBackend backend(web_options);
  platform::Platform platform{app, main_thread, backend, backend, browser, "linux"};

  Shell::Options options;
  options.assets = &packed_assets();
  options.window_state_path = config_dir() / kWindowStateFileName;
  options.service_origin = origin_of(gtk::service_url());
  Shell shell(platform, log, options);
  shell_ptr = &shell;

  if (auto started = shell.start(); !started) return fail(log, started.error().message);

  // Later starts show this window; the request arrives on the guard's thread.
  auto listening = (*guard)->listen(
      [&main_thread, &shell] { main_thread.post([&shell] { shell.show_main_window(); }); });
  if (!listening) return fail(log, listening.error().message);

  int code = app.run();
  shell_ptr = nullptr;
  return code;
}
