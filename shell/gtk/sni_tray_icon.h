#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "core/result.h"
#include "gtk/gobject_ptr.h"
#include "platform/tray.h"

namespace pennory::gtk {

// A StatusNotifierItem of our own over GDBus, with the menu exported through
// libdbusmenu. Unlike the indicator libraries it supports Activate (the left
// click shows the window) and a tooltip.
class SniTrayIcon final : public platform::TrayIcon {
 public:
  // Fails, without side effects on screen, when the session bus has no
  // StatusNotifierWatcher or the item cannot be registered with it.
  static Result<std::unique_ptr<SniTrayIcon>> create(const platform::TrayIconSpec& spec,
                                                     GtkWidget* menu);
  ~SniTrayIcon() override;
  const std::string& id() const override { return id_; }
  void set_tooltip(std::string_view text) override;

  // Called by the D-Bus vtable.
  GVariant* property(const char* name);
  void method(const char* name, GVariant* parameters);

 private:
  SniTrayIcon(const platform::TrayIconSpec& spec, GtkWidget* menu);
  Result<void> start();
  void register_with_watcher(const char* owner);

  std::string id_;
  std::string tooltip_;
  std::function<void(const platform::TrayEvent&)> on_event_;
  GObjectPtr<GtkWidget> menu_;
  GObjectPtr<GDBusConnection> bus_;
  GObjectPtr<GObject> menu_server_;  // DbusmenuServer
  std::string bus_name_;
  guint object_id_ = 0;
  guint watch_id_ = 0;
  // Unique bus name of the watcher the item is registered with.
  std::string watcher_owner_;
  GVariant* pixmaps_ = nullptr;  // a(iiay), owned
};

inline constexpr const char* kSniPath = "/StatusNotifierItem";
inline constexpr const char* kSniMenuPath = "/MenuBar";

}  // namespace pennory::gtk
