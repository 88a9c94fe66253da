#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>

#include "core/log.h"
#include "gtk/gobject_ptr.h"
#include "platform/tray.h"

namespace pennory::gtk {

// Where activated menu items report to; set once the icon exists.
struct TrayMenuSink {
  std::function<void(const std::string& item_id)> on_menu_event;
};

// A tray menu item backed by a GtkMenuItem. The same widget is shown by the
// XEmbed fallback and exported over D-Bus (dbusmenu mirrors its label).
class GtkTrayItem final : public platform::TrayItem {
 public:
  GtkTrayItem(std::string id, const std::string& label, std::shared_ptr<TrayMenuSink> sink);
  ~GtkTrayItem() override;
  const std::string& id() const override { return id_; }
  void set_label(std::string_view label) override;
  GtkWidget* widget() const { return widget_; }

 private:
  static void on_activate(GtkMenuItem*, gpointer self);

  std::string id_;
  GtkWidget* widget_;
  std::shared_ptr<TrayMenuSink> sink_;
};

// Tray icons for Linux desktops: a StatusNotifierItem when a
// StatusNotifierWatcher is on the session bus, else an XEmbed icon. With no
// tray host at all the icon is created invisible and one line says so.
class GtkTrayBackend final : public platform::TrayBackend {
 public:
  explicit GtkTrayBackend(Log& log);
  Result<std::shared_ptr<platform::TrayItem>> create_item(std::string id,
                                                          std::string label) override;
  Result<std::unique_ptr<platform::TrayIcon>> create_icon(platform::TrayIconSpec spec) override;

 private:
  Log& log_;
  std::shared_ptr<TrayMenuSink> sink_ = std::make_shared<TrayMenuSink>();
};

inline constexpr const char* kNoTrayHost = "没有可用的系统托盘，程序在没有托盘图标的情况下运行";

}  // namespace pennory::gtk
