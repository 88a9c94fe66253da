/*
 * Runs the GTK main loop until quit() stores the exit code and ends it. Signals arrive as GLib
 * sources, so their handler may run ordinary code.
 */
#include "gtk/gtk_application.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>

namespace pennory::gtk {

GtkApplicationLoop::GtkApplicationLoop(std::function<void()> before_exit)
    : before_exit_(std::move(before_exit)) {}

int GtkApplicationLoop::run() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(
        sig,
        [](gpointer self) -> gboolean {
          static_cast<GtkApplicationLoop*>(self)->quit(0);
          return G_SOURCE_CONTINUE;
        },
        this);
  }
  gtk_main();
  return exit_code_;
}

void GtkApplicationLoop::quit(int exit_code) {
  exit_code_ = exit_code;
  if (before_exit_) before_exit_();
  // The level is 0 while no loop runs, when gtk_main_quit must not be called.
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace pennory::gtk
