/*
 * Shows the tray icon through GtkStatusIcon and turns its signals into tray events. Presses and
 * releases both arrive in on_button(), which reports them and decides whether GTK handles them
 * further; what it lets through can end in on_popup(), which opens the menu. The signals carry a
 * plain pointer to the object, so the destructor disconnects them first.
 */
#include "gtk/status_icon_tray.h"

#include <X11/Xlib.h>
#include <build_settings.h>
#include <gdk/gdkx.h>

#include "gtk/tray_icon_image.h"

namespace pennory::gtk {

G_GNUC_BEGIN_IGNORE_DEPRECATIONS

StatusIconTray::StatusIconTray(const platform::TrayIconSpec& spec, GtkWidget* menu)
    : id_(spec.id), menu_(GTK_WIDGET(g_object_ref(menu))), on_event_(spec.on_tray_event) {
  auto pixbuf = tray_icon_pixbuf(64);
  GtkStatusIcon* icon = gtk_status_icon_new_from_pixbuf(pixbuf.get());
  // The constructor function returns a full reference, which the destructor releases.
  icon_ = G_OBJECT(icon);
  gtk_status_icon_set_name(icon, spec.id.c_str());
  gtk_status_icon_set_title(icon, std::string(build_settings::PRODUCT_NAME).c_str());
  gtk_status_icon_set_tooltip_text(icon, spec.tooltip.c_str());
  g_signal_connect(icon, "button-press-event", G_CALLBACK(&on_button), this);
  g_signal_connect(icon, "button-release-event", G_CALLBACK(&on_button), this);
  g_signal_connect(icon, "popup-menu", G_CALLBACK(&on_popup), this);
  gtk_status_icon_set_visible(icon, TRUE);
}

StatusIconTray::~StatusIconTray() {
  // GTK could still hold the icon after the unref below; disconnecting first keeps it from calling
  // into a destroyed object.
  g_signal_handlers_disconnect_by_data(icon_, this);
  gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_), FALSE);
  g_object_unref(icon_);
}

void StatusIconTray::set_tooltip(std::string_view text) {
  gtk_status_icon_set_tooltip_text(GTK_STATUS_ICON(icon_), std::string(text).c_str());
}

gboolean StatusIconTray::on_button(GtkStatusIcon*, GdkEventButton* event, gpointer self) {
  auto* tray = static_cast<StatusIconTray*>(self);
  platform::TrayEvent e;
  // A triple press counts as a double click too. GDK sends these in addition to the plain presses,
  // so a double click also produces kClick events.
  e.kind = event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS
               ? platform::TrayEventKind::kDoubleClick
               : platform::TrayEventKind::kClick;
  // Any other button number counts as the middle one: 2 does, and so does 8.
  e.button = event->button == 1   ? platform::TrayButton::kLeft
             : event->button == 3 ? platform::TrayButton::kRight
                                  : platform::TrayButton::kMiddle;
  e.state = event->type == GDK_BUTTON_RELEASE ? platform::TrayButtonState::kUp
                                              : platform::TrayButtonState::kDown;
  if (tray->on_event_) tray->on_event_(e);
  // GtkStatusIcon's own "activate" fires on the left press; the release is
  // what shows the window, so the left button is consumed here. Other
  // buttons go on to the default handling, which opens the menu.
  return event->button == 1;
}

void StatusIconTray::on_popup(GtkStatusIcon* icon, guint button, guint time, gpointer self) {
  auto* tray = static_cast<StatusIconTray*>(self);
  gtk_menu_popup(GTK_MENU(tray->menu_.get()), nullptr, nullptr, gtk_status_icon_position_menu, icon,
                 button, time);
}

G_GNUC_END_IGNORE_DEPRECATIONS

bool StatusIconTray::host_available() {
  GdkDisplay* display = gdk_display_get_default();
  // The X11 calls below need an X11 display, so a Wayland session ends here.
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  Display* dpy = gdk_x11_display_get_xdisplay(display);
  int screen = DefaultScreen(dpy);
  // The tray manager owns a selection named after its screen: screen 0 gives _NET_SYSTEM_TRAY_S0.
  // No owner means no tray.
  std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
  Atom atom = XInternAtom(dpy, name.c_str(), False);
  return XGetSelectionOwner(dpy, atom) != None;
}

}  // namespace pennory::gtk
