/*
 * Builds the tray menu from items made earlier and picks the icon that shows it. Items and backend
 * share one sink: items can be created before any icon, and their clicks find the handler that
 * create_icon stores there later.
 */
#include "gtk/gtk_tray_backend.h"

#include "gtk/sni_tray_icon.h"
#include "gtk/status_icon_tray.h"

namespace pennory::gtk {

GtkTrayItem::GtkTrayItem(std::string id, const std::string& label,
                         std::shared_ptr<TrayMenuSink> sink)
    : id_(std::move(id)), widget_(gtk_menu_item_new_with_label(label.c_str())), sink_(sink) {
  // A new widget has a floating reference; sinking it makes this item an owner, beside any menu
  // the widget is put in.
  g_object_ref_sink(widget_);
  g_signal_connect(widget_, "activate", G_CALLBACK(&GtkTrayItem::on_activate), this);
}

GtkTrayItem::~GtkTrayItem() {
  // A menu may keep the widget alive longer than this item, and the signal would then call into a
  // deleted object.
  g_signal_handlers_disconnect_by_data(widget_, this);
  g_object_unref(widget_);
}

void GtkTrayItem::on_activate(GtkMenuItem*, gpointer self) {
  auto* item = static_cast<GtkTrayItem*>(self);
  // Copied: the handler may end the process or relabel items.
  auto handler = item->sink_->on_menu_event;
  if (handler) handler(item->id_);
}

void GtkTrayItem::set_label(std::string_view label) {
  gtk_menu_item_set_label(GTK_MENU_ITEM(widget_), std::string(label).c_str());
}

GtkTrayBackend::GtkTrayBackend(Log& log) : log_(log) {}

Result<std::shared_ptr<platform::TrayItem>> GtkTrayBackend::create_item(std::string id,
                                                                        std::string label) {
  return std::shared_ptr<platform::TrayItem>(
      std::make_shared<GtkTrayItem>(std::move(id), label, sink_));
}

Result<std::unique_ptr<platform::TrayIcon>> GtkTrayBackend::create_icon(
    platform::TrayIconSpec spec) {
  GObjectPtr<GtkWidget> menu(GTK_WIDGET(g_object_ref_sink(gtk_menu_new())));
  for (const auto& entry : spec.menu) {
    GtkWidget* child = nullptr;
    // A null entry stands for a separator.
    if (!entry) {
      child = gtk_separator_menu_item_new();
    } else if (auto* item = dynamic_cast<GtkTrayItem*>(entry.get())) {
      child = item->widget();
    } else {
      return make_error("tray", "menu item from another backend");
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu.get()), child);
  }
  gtk_widget_show_all(menu.get());
  // Shared by every item of this backend, so a later icon's handler replaces this one for all of
  // them.
  sink_->on_menu_event = spec.on_menu_event;

  auto sni = SniTrayIcon::create(spec, menu.get());
  if (sni) return std::unique_ptr<platform::TrayIcon>(std::move(*sni));
  const std::string sni_error = sni.error().message;

  auto icon = std::make_unique<StatusIconTray>(spec, menu.get());
  // Only logged: the icon is returned even without a host, so the caller carries on.
  if (!StatusIconTray::host_available()) {
    log_.failure(kNoTrayHost, sni_error + "; no XEmbed system tray either");
  }
  return std::unique_ptr<platform::TrayIcon>(std::move(icon));
}

}  // namespace pennory::gtk
