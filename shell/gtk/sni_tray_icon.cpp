/*
 * Puts the application's icon in the desktop's tray over D-Bus. create() builds the object and
 * start() runs the bus steps in a fixed order: connect, find the watcher, take a bus name, export
 * the item and its menu, and only then register, because a host may read the properties as soon as
 * it learns of the item. From then on the host drives the code: GDBus calls the vtable functions,
 * which forward to property() and method() on the same object, and clicks leave through on_event_.
 * A name watch repeats the registration when the watcher's owner changes.
 */
#include "gtk/sni_tray_icon.h"

#include <build_settings.h>
#include <libdbusmenu-glib/server.h>
#include <libdbusmenu-gtk/parser.h>
#include <unistd.h>

#include "gtk/tray_icon_image.h"

namespace pennory::gtk {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";

// GDBus checks incoming calls against this description, so a property added here also needs a
// branch in property(), and a method one in method().
constexpr const char* kIntrospection = R"xml(<node>
 <interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="WindowId" type="i" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="OverlayIconName" type="s" access="read"/>
  <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionIconName" type="s" access="read"/>
  <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionMovieName" type="s" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewAttentionIcon"/>
  <signal name="NewOverlayIcon"/>
  <signal name="NewToolTip"/>
  <signal name="NewStatus"><arg name="status" type="s"/></signal>
 </interface>
</node>)xml";

// Parsed once and kept for the life of the process, since the interface pointer handed out lies
// inside the node.
GDBusInterfaceInfo* interface_info() {
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  return node ? node->interfaces[0] : nullptr;
}

// ARGB32 in network byte order, as the item protocol wants its pixmaps.
GVariant* pixmap_variant(int size) {
  // Without an image the array stays empty but keeps its type, so hosts still get a valid a(iiay).
  auto pixbuf = tray_icon_pixbuf(size);
  GVariantBuilder icons;
  g_variant_builder_init(&icons, G_VARIANT_TYPE("a(iiay)"));
  if (pixbuf) {
    // The loop below reads four bytes per pixel, so an image without alpha gets an opaque channel
    // first; either branch yields a reference that rgba owns.
    GObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_get_has_alpha(pixbuf.get())
                                   ? GDK_PIXBUF(g_object_ref(pixbuf.get()))
                                   : gdk_pixbuf_add_alpha(pixbuf.get(), FALSE, 0, 0, 0));
    int w = gdk_pixbuf_get_width(rgba.get()), h = gdk_pixbuf_get_height(rgba.get());
    int stride = gdk_pixbuf_get_rowstride(rgba.get());
    const guchar* px = gdk_pixbuf_read_pixels(rgba.get());
    std::string argb;
    argb.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Rows may be padded, so the row offset uses the stride and not w * 4. A pixel stored as
        // R, G, B, A goes out as A, R, G, B: 1a 7f 5a ff becomes ff 1a 7f 5a, whatever the byte
        // order of the machine.
        const guchar* p = px + y * stride + x * 4;
        argb += static_cast<char>(p[3]);
        argb += static_cast<char>(p[0]);
        argb += static_cast<char>(p[1]);
        argb += static_cast<char>(p[2]);
      }
    }
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
    g_variant_builder_add(&icons, "(ii@ay)", w, h, bytes);
  }
  // The builder returns a floating reference; sinking it gives the caller one it has to release,
  // which the destructor does through pixmaps_.
  return g_variant_ref_sink(g_variant_builder_end(&icons));
}

GVariant* get_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                       GError**, gpointer self) {
  return static_cast<SniTrayIcon*>(self)->property(name);
}

// Every call is answered with an empty result after method() returns, also the ones method()
// ignores, such as Scroll, so the host does not wait for a timeout.
void call_method(GDBusConnection*, const char*, const char*, const char*, const char* name,
                 GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
  static_cast<SniTrayIcon*>(self)->method(name, parameters);
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

// The empty third slot is the property setter: the interface declares read access only.
const GDBusInterfaceVTable kVTable = {&call_method, &get_property, nullptr, {nullptr}};

}  // namespace

// Takes a reference of its own to the menu, which both the exported copy and ContextMenu need
// later.
SniTrayIcon::SniTrayIcon(const platform::TrayIconSpec& spec, GtkWidget* menu)
    : id_(spec.id),
      tooltip_(spec.tooltip),
      on_event_(spec.on_tray_event),
      menu_(GTK_WIDGET(g_object_ref(menu))) {}

// When start() fails halfway, the unique_ptr destroys the icon and the destructor undoes just the
// steps that were reached. The heap object also gives GDBus a fixed address for its user data.
Result<std::unique_ptr<SniTrayIcon>> SniTrayIcon::create(const platform::TrayIconSpec& spec,
                                                         GtkWidget* menu) {
  std::unique_ptr<SniTrayIcon> icon(new SniTrayIcon(spec, menu));
  if (auto ok = icon->start(); !ok) return ok.error();
  return icon;
}

Result<void> SniTrayIcon::start() {
  GError* raw = nullptr;
  // The session connection is shared within the process, so dropping bus_ need not close it; the
  // exported object and the watch have to be removed explicitly.
  bus_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw));
  GErrorPtr error(raw);
  if (!bus_) return make_error("tray", std::string("no session bus: ") + error->message);

  // GLib wants the error slot to be null before each call, hence this reset ahead of every one;
  // error then takes over whatever was stored.
  raw = nullptr;
  // Asks the bus itself first, so a desktop without a watcher is told apart before anything is
  // exported. These calls block the caller, each for at most 2000 ms.
  GVariant* reply = g_dbus_connection_call_sync(
      bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "NameHasOwner", g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &raw);
  error.reset(raw);
  if (!reply) return make_error("tray", std::string("session bus: ") + error->message);
  gboolean present = FALSE;
  g_variant_get(reply, "(b)", &present);
  g_variant_unref(reply);
  if (!present) return make_error("tray", "no StatusNotifierWatcher on the session bus");

  // The process id keeps the names of two running instances apart: process 4711 asks for
  // org.kde.StatusNotifierItem-4711-1.
  bus_name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
  raw = nullptr;
  reply = g_dbus_connection_call_sync(
      bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "RequestName", g_variant_new("(su)", bus_name_.c_str(), 4u /* DO_NOT_QUEUE */),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &raw);
  error.reset(raw);
  if (!reply) return make_error("tray", std::string("cannot own a bus name: ") + error->message);
  g_variant_unref(reply);

  // Has to be set before the object is exported, because property() takes a reference to it
  // without a null check.
  pixmaps_ = pixmap_variant(32);
  raw = nullptr;
  object_id_ = g_dbus_connection_register_object(bus_.get(), kSniPath, interface_info(), &kVTable,
                                                 this, nullptr, &raw);
  error.reset(raw);
  // Zero means that the export failed. set_tooltip() and the destructor read the same value as
  // "not exported".
  if (object_id_ == 0) {
    return make_error("tray", std::string("cannot export the tray item: ") + error->message);
  }

  // dbusmenu mirrors the GtkMenu, labels included, and activates its items.
  DbusmenuServer* server = dbusmenu_server_new(kSniMenuPath);
  menu_server_.reset(G_OBJECT(server));
  DbusmenuMenuitem* root = dbusmenu_gtk_parse_menu_structure(menu_.get());
  dbusmenu_server_set_root(server, root);
  g_object_unref(root);

  raw = nullptr;
  reply = g_dbus_connection_call_sync(bus_.get(), kWatcherName, kWatcherPath, kWatcherName,
                                      "RegisterStatusNotifierItem",
                                      g_variant_new("(s)", bus_name_.c_str()), nullptr,
                                      G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &raw);
  error.reset(raw);
  if (!reply) {
    return make_error("tray",
                      std::string("the StatusNotifierWatcher refused the item: ") + error->message);
  }
  g_variant_unref(reply);

  raw = nullptr;
  // Turns the watcher's well-known name into its unique one, such as ":1.42", for the comparison
  // in register_with_watcher(). A failure here is not fatal: watcher_owner_ stays empty and the
  // watch registers the item once more.
  reply = g_dbus_connection_call_sync(bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus", "GetNameOwner",
                                      g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(s)"),
                                      G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &raw);
  error.reset(raw);
  if (reply) {
    const char* owner = nullptr;
    // "&s" borrows the text from the reply, so it must be copied before the reply is released.
    g_variant_get(reply, "(&s)", &owner);
    watcher_owner_ = owner;
    g_variant_unref(reply);
  }

  // A restarted panel brings a new watcher that does not know the item yet.
  // The watch also reports the current owner at once; registering with it a
  // second time would show two icons in hosts that do not deduplicate.
  watch_id_ = g_bus_watch_name_on_connection(
      bus_.get(), kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
      +[](GDBusConnection*, const char*, const char* owner, gpointer self) {
        static_cast<SniTrayIcon*>(self)->register_with_watcher(owner);
      },
      nullptr, this, nullptr);
  return {};
}

// With ":1.42" stored by start(), the watch's first report of ":1.42" returns at once; a restarted
// watcher appearing as ":1.97" differs and gets the registration. No handler runs when the watcher
// vanishes, so the old name stays until a new owner appears.
void SniTrayIcon::register_with_watcher(const char* owner) {
  if (owner && watcher_owner_ == owner) return;
  watcher_owner_ = owner ? owner : "";
  // Sent without waiting for the reply, so the main loop is not held up by a panel that is still
  // starting.
  g_dbus_connection_call(bus_.get(), kWatcherName, kWatcherPath, kWatcherName,
                         "RegisterStatusNotifierItem", g_variant_new("(s)", bus_name_.c_str()),
                         nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

// Also runs for an icon whose start() failed, so each step checks that its resource exists. The
// watch and the object go first because both call back into this instance, and property() reads
// pixmaps_.
SniTrayIcon::~SniTrayIcon() {
  if (watch_id_) g_bus_unwatch_name(watch_id_);
  if (object_id_) g_dbus_connection_unregister_object(bus_.get(), object_id_);
  if (pixmaps_) g_variant_unref(pixmaps_);
  // The menu answers a click only after queueing the action, so picking
  // "Quit" ends the process with that answer still in GDBus's writer thread;
  // the host would then see the item vanish without replying. Send what is
  // queued before the connection goes with the process.
  if (bus_) g_dbus_connection_flush_sync(bus_.get(), nullptr, nullptr);
}

void SniTrayIcon::set_tooltip(std::string_view text) {
  // Stored before the signal goes out: NewToolTip carries no text, and the host answers it by
  // reading the ToolTip property again. Before the export, storing is enough.
  tooltip_ = std::string(text);
  if (object_id_ == 0) return;
  g_dbus_connection_emit_signal(bus_.get(), nullptr, kSniPath, kItemInterface, "NewToolTip",
                                nullptr, nullptr);
}

// GDBus takes over the returned value, sinking a floating one and otherwise consuming one
// reference.
GVariant* SniTrayIcon::property(const char* name) {
  const std::string n = name;
  // An empty array has no element to infer the type from, so the element type is given.
  auto empty_pixmaps = [] { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); };
  if (n == "Category") return g_variant_new_string("ApplicationStatus");
  if (n == "Id") return g_variant_new_string(id_.c_str());
  if (n == "Title") return g_variant_new_string(std::string(build_settings::PRODUCT_NAME).c_str());
  if (n == "Status") return g_variant_new_string("Active");
  if (n == "WindowId") return g_variant_new_int32(0);
  if (n == "IconName" || n == "OverlayIconName" || n == "AttentionIconName" ||
      n == "AttentionMovieName") {
    return g_variant_new_string("");
  }
  // Not floating, so each read needs an extra reference; without it the first read would use up
  // the one held by pixmaps_.
  if (n == "IconPixmap") return g_variant_ref(pixmaps_);
  if (n == "OverlayIconPixmap" || n == "AttentionIconPixmap") return empty_pixmaps();
  if (n == "ToolTip") {
    // The fields are icon name, icon pixmaps, title and description; the tooltip goes in as the
    // title.
    return g_variant_new("(s@a(iiay)ss)", "", empty_pixmaps(), tooltip_.c_str(), "");
  }
  if (n == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  if (n == "Menu") return g_variant_new_object_path(kSniMenuPath);
  return nullptr;
}

// The host reports a finished click, not press and release, so each event is sent once with kUp.
// Names without a branch, Scroll among them, return without an event.
void SniTrayIcon::method(const char* name, GVariant*) {
  const std::string n = name;
  platform::TrayEvent e;
  if (n == "Activate") {
    e = {platform::TrayEventKind::kClick, platform::TrayButton::kLeft,
         platform::TrayButtonState::kUp};
  } else if (n == "SecondaryActivate") {
    e = {platform::TrayEventKind::kClick, platform::TrayButton::kMiddle,
         platform::TrayButtonState::kUp};
  } else if (n == "ContextMenu") {
    // Hosts normally draw the exported menu themselves; this is for those
    // that ask the item to show it.
    gtk_menu_popup_at_pointer(GTK_MENU(menu_.get()), nullptr);
    e = {platform::TrayEventKind::kClick, platform::TrayButton::kRight,
         platform::TrayButtonState::kUp};
  } else {
    return;
  }
  if (on_event_) on_event_(e);
}

}  // namespace pennory::gtk
