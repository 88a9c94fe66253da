#pragma once

#include <gtk/gtk.h>

#include "gtk/gobject_ptr.h"
#include "platform/tray.h"

namespace pennory::gtk {

// The XEmbed tray icon (GtkStatusIcon), for desktops without a
// StatusNotifierWatcher. GtkStatusIcon is deprecated but still the only
// XEmbed client GTK 3 has; remove this fallback when XEmbed trays are gone.
class StatusIconTray final : public platform::TrayIcon {
 public:
  StatusIconTray(const platform::TrayIconSpec& spec, GtkWidget* menu);
  ~StatusIconTray() override;
  const std::string& id() const override { return id_; }
  void set_tooltip(std::string_view text) override;

  // True when an XEmbed system tray (manager selection) exists on screen 0.
  static bool host_available();

 private:
  static gboolean on_button(GtkStatusIcon*, GdkEventButton* event, gpointer self);
  static void on_popup(GtkStatusIcon*, guint button, guint time, gpointer self);

  std::string id_;
  GObjectPtr<GtkWidget> menu_;
  GObject* icon_ = nullptr;  // GtkStatusIcon
  std::function<void(const platform::TrayEvent&)> on_event_;
};

}  // namespace pennory::gtk
