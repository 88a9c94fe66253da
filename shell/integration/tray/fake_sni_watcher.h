/*
 * Plays the tray host's side of the StatusNotifierItem protocol, so a test can see which items a
 * program registers and how often they announce changes. The constructor starts a thread that
 * connects, exports the watcher object, claims its bus name and then runs a GLib main loop. D-Bus
 * callbacks on that thread store items and count signals under one mutex and wake the condition
 * variable on which the test thread waits. Create the watcher before the program under test,
 * because earlier signals are not counted.
 */
#pragma once

// Test helper: a StatusNotifierWatcher on a given bus, served from its own
// thread, recording the items that register; plus blocking calls to read an
// item's properties and its exported menu.

#include <gio/gio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pennory::testing {

class FakeSniWatcher {
 public:
  explicit FakeSniWatcher(std::string address) : address_(std::move(address)) {
    std::unique_lock lock(mu_);
    thread_ = std::thread([this] { run(); });
    // Returning only once run() has finished its setup lets later members rely on loop_ and bus_,
    // and a program started afterwards finds the watcher's name requested.
    cv_.wait(lock, [this] { return ready_; });
    if (!bus_) throw std::runtime_error("watcher: cannot connect to " + address_);
  }
  ~FakeSniWatcher() {
    g_main_loop_quit(loop_);
    // The callbacks reach members through a raw pointer, so the thread must have ended before
    // those members are destroyed.
    thread_.join();
  }

  // Bus names of registered items, waiting up to `timeout` for the first.
  std::vector<std::string> wait_for_items(std::chrono::seconds timeout) {
    std::unique_lock lock(mu_);
    // A timeout gives an empty vector. Items that register after the first may be missing from the
    // copy.
    cv_.wait_for(lock, timeout, [this] { return !items_.empty(); });
    return items_;
  }
  int tooltip_signals() const { return tooltip_signals_.load(); }
  // Waits until at least `n` NewToolTip signals arrived.
  bool wait_for_tooltip_signals(int n, std::chrono::seconds timeout) {
    std::unique_lock lock(mu_);
    // The count runs from the start of the watcher, so to wait for a new signal pass the earlier
    // count plus one: 3 before, n = 4.
    return cv_.wait_for(lock, timeout, [&] { return tooltip_signals_.load() >= n; });
  }
  int layout_signals() const { return layout_signals_.load(); }

 private:
  // GDBus checks incoming calls against this description, so a method must be declared here before
  // on_call can receive it.
  static constexpr const char* kXml = R"xml(<node>
 <interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
 </interface>
</node>)xml";

  void run() {
    GMainContext* ctx = g_main_context_new();
    // GDBus delivers callbacks to the context that is thread-default at registration, so this has
    // to come before the object and the subscriptions are set up.
    g_main_context_push_thread_default(ctx);
    loop_ = g_main_loop_new(ctx, FALSE);
    bus_ = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (bus_) {
      node_ = g_dbus_node_info_new_for_xml(kXml, nullptr);
      static const GDBusInterfaceVTable vtable = {&on_call, &on_get, nullptr, {nullptr}};
      g_dbus_connection_register_object(bus_, "/StatusNotifierWatcher", node_->interfaces[0],
                                        &vtable, this, nullptr, nullptr);
      // The name is requested after the object is exported, so a client that sees the name can
      // call it at once.
      GVariant* r = g_dbus_connection_call_sync(
          bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 4u), nullptr,
          G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      if (r) g_variant_unref(r);
      // Null sender and path match every item, whose bus names are not known yet.
      g_dbus_connection_signal_subscribe(bus_, nullptr, "org.kde.StatusNotifierItem", "NewToolTip",
                                         nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &on_signal,
                                         this, nullptr);
      g_dbus_connection_signal_subscribe(bus_, nullptr, "com.canonical.dbusmenu", "LayoutUpdated",
                                         nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &on_signal,
                                         this, nullptr);
    }
    {
      std::lock_guard lock(mu_);
      // Set even when the connection failed, with bus_ left null, so that the constructor does not
      // wait forever.
      ready_ = true;
    }
    cv_.notify_all();
    if (bus_) g_main_loop_run(loop_);
    if (bus_) {
      g_dbus_connection_close_sync(bus_, nullptr, nullptr);
      g_object_unref(bus_);
    }
    if (node_) g_dbus_node_info_unref(node_);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(ctx);
    g_main_context_unref(ctx);
  }

  static void on_call(GDBusConnection*, const char* sender, const char*, const char*,
                      const char* method, GVariant* params, GDBusMethodInvocation* inv,
                      gpointer self) {
    auto* w = static_cast<FakeSniWatcher*>(self);
    if (std::string(method) == "RegisterStatusNotifierItem") {
      const char* service = nullptr;
      g_variant_get(params, "(&s)", &service);
      std::lock_guard lock(w->mu_);
      // Items may pass an object path instead of a bus name.
      w->items_.push_back(service[0] == '/' ? sender : service);
      w->cv_.notify_all();
    }
    // A null value sends an empty reply, which suits both declared methods as neither has an out
    // argument.
    g_dbus_method_invocation_return_value(inv, nullptr);
  }

  static GVariant* on_get(GDBusConnection*, const char*, const char*, const char*, const char* name,
                          GError**, gpointer self) {
    auto* w = static_cast<FakeSniWatcher*>(self);
    std::string n = name;
    if (n == "ProtocolVersion") return g_variant_new_int32(0);
    if (n == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(TRUE);
    // Only the item list is left of the three declared properties.
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("as"));
    std::lock_guard lock(w->mu_);
    for (auto& i : w->items_) g_variant_builder_add(&b, "s", i.c_str());
    return g_variant_builder_end(&b);
  }

  static void on_signal(GDBusConnection*, const char*, const char*, const char*, const char* signal,
                        GVariant*, gpointer self) {
    auto* w = static_cast<FakeSniWatcher*>(self);
    std::lock_guard lock(w->mu_);
    // Only two signals are subscribed, so anything else is LayoutUpdated.
    if (std::string(signal) == "NewToolTip")
      ++w->tooltip_signals_;
    else
      ++w->layout_signals_;
    w->cv_.notify_all();
  }

  std::string address_;
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool ready_ = false;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  GDBusNodeInfo* node_ = nullptr;
  // In order of registration, guarded by mu_.
  std::vector<std::string> items_;
  // Atomic because the plain getters read the counters without taking mu_.
  std::atomic<int> tooltip_signals_{0};
  std::atomic<int> layout_signals_{0};
};

}  // namespace pennory::testing
