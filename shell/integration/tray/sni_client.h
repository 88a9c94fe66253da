#pragma once

// Test helper: blocking calls to a StatusNotifierItem and its dbusmenu, as a
// tray host would make them.

#include <gio/gio.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace pennory::testing {

struct MenuEntry {
  int id = 0;
  std::string type;  // "separator" or empty
  std::string label;
  bool enabled = true;
};

class SniClient {
 public:
  SniClient(const std::string& address, std::string item) : item_(std::move(item)) {
    bus_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!bus_) throw std::runtime_error("cannot connect to " + address);
  }
  ~SniClient() {
    g_dbus_connection_close_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
  }
  SniClient(const SniClient&) = delete;
  SniClient& operator=(const SniClient&) = delete;

  // The property as GVariant text (g_variant_print), e.g. "'main-tray'".
  std::string property(const std::string& name) {
    GVariant* r = call("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                       g_variant_new("(ss)", "org.kde.StatusNotifierItem", name.c_str()));
    GVariant* inner = nullptr;
    g_variant_get(r, "(v)", &inner);
    gchar* text = g_variant_print(inner, FALSE);
    std::string out = text;
    g_free(text);
    g_variant_unref(inner);
    g_variant_unref(r);
    return out;
  }

  void activate() {
    g_variant_unref(call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate",
                         g_variant_new("(ii)", 10, 10)));
  }

  std::vector<MenuEntry> menu() {
    const char* none[] = {nullptr};
    GVariant* r = call("/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                       g_variant_new("(ii^as)", 0, -1, none));
    GVariant* layout = g_variant_get_child_value(r, 1);
    GVariant* children = g_variant_get_child_value(layout, 2);
    std::vector<MenuEntry> out;
    for (gsize i = 0; i < g_variant_n_children(children); ++i) {
      GVariant* boxed = g_variant_get_child_value(children, i);
      GVariant* child = g_variant_get_variant(boxed);
      MenuEntry e;
      GVariant* props = nullptr;
      g_variant_get(child, "(i@a{sv}@av)", &e.id, &props, nullptr);
      const char* s = nullptr;
      if (g_variant_lookup(props, "label", "&s", &s)) e.label = s;
      if (g_variant_lookup(props, "type", "&s", &s)) e.type = s;
      gboolean enabled = TRUE;
      if (g_variant_lookup(props, "enabled", "b", &enabled)) e.enabled = enabled;
      out.push_back(e);
      g_variant_unref(props);
      g_variant_unref(child);
      g_variant_unref(boxed);
    }
    g_variant_unref(children);
    g_variant_unref(layout);
    g_variant_unref(r);
    return out;
  }

  // What a host sends when the user picks a menu entry.
  void click(int id) {
    g_variant_unref(call("/MenuBar", "com.canonical.dbusmenu", "Event",
                         g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u)));
  }

  // The same for an entry that ends the item's process. The shell sends its
  // answer before it exits, but the bus may still report the sender gone
  // first when the machine is loaded; hosts ignore that answer, and the
  // caller checks the exit itself.
  void click_to_quit(int id) {
    try {
      click(id);
    } catch (const std::runtime_error& e) {
      if (std::string(e.what()).find("org.freedesktop.DBus.Error.NoReply") == std::string::npos)
        throw;
    }
  }

  // The id of the entry whose label is `label`, or -1.
  int id_of(const std::string& label) {
    for (const auto& e : menu())
      if (e.label == label) return e.id;
    return -1;
  }

 private:
  GVariant* call(const char* path, const char* iface, const char* method, GVariant* args) {
    GError* error = nullptr;
    GVariant* r =
        g_dbus_connection_call_sync(bus_, item_.c_str(), path, iface, method, args, nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
    if (!r) {
      std::string msg = error ? error->message : "unknown error";
      if (error) g_error_free(error);
      throw std::runtime_error(std::string(method) + ": " + msg);
    }
    return r;
  }

  std::string item_;
  GDBusConnection* bus_ = nullptr;
};

}  // namespace pennory::testing
