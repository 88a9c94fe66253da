/*
 * Queues tasks on GLib's default main context, each as a heap-held closure owned by its source.
 */
#include "gtk/gtk_main_thread.h"

#include <glib.h>

namespace pennory::gtk {

void GtkMainThread::post(std::function<void()> task) {
  auto* heap = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // Removing the source makes the task run once and triggers the deleter below.
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace pennory::gtk
