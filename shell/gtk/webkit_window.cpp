/*
 * Puts one WebKit view in a GTK top-level window and turns the signals of both into calls on the
 * caller's hooks. create() builds the content manager, then the view, then the window, and gives
 * the signals the object's raw address, so the object has to stay alive while they can fire. Page
 * messages enter through on_message, go to on_command as JSON and are answered through the reply
 * object. Navigations load only if on_navigation allows them, while new-window requests are handed
 * on and open nothing here. Window events keep the geometry and state flags current for
 * placement().
 */
#include "gtk/webkit_window.h"

#include <string>

#include "core/messages.h"
#include "gtk/gobject_ptr.h"

namespace pennory::gtk {

WebKitWindow::WebKitWindow(platform::WindowConfig config, platform::WebViewHooks hooks)
    : config_(std::move(config)), hooks_(std::move(hooks)) {}

// The bridge registration is the one step that returns an error. It comes before any widget
// exists, so a failed create() leaves only the bare object to clean up.
Result<std::unique_ptr<WebKitWindow>> WebKitWindow::create(WebKitWebContext* context,
                                                           const platform::WindowConfig& config,
                                                           platform::WebViewHooks hooks,
                                                           bool hardware_acceleration,
                                                           bool controlled_by_automation) {
  // Allocated before any signal is connected, because its address becomes the callback data.
  // Moving the unique_ptr to the caller does not change that address.
  std::unique_ptr<WebKitWindow> self(new WebKitWindow(config, std::move(hooks)));

  GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  // The two null lists put no URL filter on the script: it runs in whatever page the top frame
  // loads, ahead of that page's own scripts.
  WebKitUserScript* script =
      webkit_user_script_new(config.start_script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content.get(), script);
  // The manager took its own reference when the script was added, so ours is dropped.
  webkit_user_script_unref(script);
  // The null world name registers the handler in the default script world, where the page's own
  // scripts can reach it.
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(
          content.get(), config.message_handler.c_str(), nullptr)) {
    return make_error("bridge", "cannot register the shell bridge");
  }
  // The part after "::" is the signal detail: it limits on_message to messages posted to this one
  // handler name.
  const std::string signal = "script-message-with-reply-received::" + config.message_handler;
  g_signal_connect(content.get(), signal.c_str(), G_CALLBACK(on_message), self.get());

  // Window requests without a user gesture must still reach the new-window
  // handler (which opens the browser) instead of being dropped silently.
  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-developer-extras", g_getenv("PENNORY_DEVTOOLS") != nullptr,
      "enable-back-forward-navigation-gestures", FALSE, "enable-page-cache", FALSE,
      "javascript-can-open-windows-automatically", TRUE, nullptr);
  webkit_settings_set_hardware_acceleration_policy(
      settings, hardware_acceleration ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                      : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  // Only a view made as controlled by automation can be handed to a WebDriver
  // session; the backend asks for it in automation mode alone.
  self->view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                             "user-content-manager", content.get(), "settings",
                                             settings, "is-controlled-by-automation",
                                             controlled_by_automation ? TRUE : FALSE, nullptr));
  // The view keeps its own reference to the settings.
  g_object_unref(settings);
  g_signal_connect(self->view_, "decide-policy", G_CALLBACK(on_decide_policy), self.get());
  g_signal_connect(self->view_, "create", G_CALLBACK(on_create), self.get());

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  self->window_ = window;
  gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
  gtk_window_set_role(GTK_WINDOW(window), config.label.c_str());
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  // GDK_HINT_MIN_SIZE makes GTK read just the two minimum fields; the zeros in the rest of the
  // struct are ignored.
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &hints, GDK_HINT_MIN_SIZE);
  const auto& p = config.placement;
  gtk_window_set_default_size(GTK_WINDOW(window), p.width, p.height);
  // Seeds the remembered size, since remember_normal_geometry() skips a hidden window and
  // placement() may be asked before the first show().
  self->normal_w_ = p.width;
  self->normal_h_ = p.height;
  // Tests for presence, not value, so a position of 0,0 is honoured. With one coordinate missing
  // the window is centred.
  if (p.x && p.y) {
    gtk_window_move(GTK_WINDOW(window), *p.x, *p.y);
    self->normal_x_ = *p.x;
    self->normal_y_ = *p.y;
    self->position_known_ = true;
  } else {
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  }
  if (p.maximized) gtk_window_maximize(GTK_WINDOW(window));
  // The new view has a floating reference, which the container takes over. From here view_ lives
  // as long as the window does.
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(self->view_));
  // The view is shown now and the window is not, so show() has only the window left to deal with.
  gtk_widget_show(GTK_WIDGET(self->view_));
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), self.get());
  g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), self.get());
  g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), self.get());
  // Realise hidden so the placement is applied before the window is seen.
  gtk_widget_realize(window);

  // This first load passes through on_decide_policy too, so on_navigation must be set and must
  // allow config.url, or the window stays blank.
  webkit_web_view_load_uri(self->view_, config.url.c_str());
  return self;
}

WebKitWindow::~WebKitWindow() {
  // window_ is still null when create() gave up at the bridge. Destroying the window takes the
  // view inside it along.
  if (window_) gtk_widget_destroy(window_);
}

Result<void> WebKitWindow::show() {
  gtk_widget_show(window_);
  return {};
}

Result<void> WebKitWindow::hide() {
  // Has to come before the hide, because an invisible window is skipped and its last move or
  // resize could be missed.
  remember_normal_geometry();
  gtk_widget_hide(window_);
  return {};
}

Result<void> WebKitWindow::unminimize() {
  gtk_window_deiconify(GTK_WINDOW(window_));
  return {};
}

Result<void> WebKitWindow::focus() {
  gtk_window_present(GTK_WINDOW(window_));
  // Presenting activates the window; the grab then puts the keyboard in the web view, so typing
  // reaches the page.
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  return {};
}

Result<void> WebKitWindow::set_title(std::string_view title) {
  // Copied into a string because a string_view need not end in a null byte.
  gtk_window_set_title(GTK_WINDOW(window_), std::string(title).c_str());
  return {};
}

bool WebKitWindow::visible() const { return gtk_widget_get_visible(window_); }

void WebKitWindow::remember_normal_geometry() {
  // Keeps the last normal values in these states. Once maximized_ is set, a 1000x700 window
  // filling a 1920x1080 screen is still remembered as 1000x700.
  if (maximized_ || fullscreen_ || !gtk_widget_get_visible(window_)) return;
  gtk_window_get_size(GTK_WINDOW(window_), &normal_w_, &normal_h_);
  gtk_window_get_position(GTK_WINDOW(window_), &normal_x_, &normal_y_);
  position_known_ = true;
}

WindowPlacement WebKitWindow::placement() const {
  // The cast lets a const query refresh the cached geometry. For a hidden, maximised or fullscreen
  // window the earlier values are reported.
  const_cast<WebKitWindow*>(this)->remember_normal_geometry();
  WindowPlacement p;
  // Clamped before the cast: -1 would otherwise turn into 4294967295.
  p.width = static_cast<std::uint32_t>(std::max(normal_w_, 0));
  p.height = static_cast<std::uint32_t>(std::max(normal_h_, 0));
  p.x = normal_x_;
  p.y = normal_y_;
  p.prev_x = normal_x_;
  p.prev_y = normal_y_;
  p.maximized = maximized_;
  p.visible = gtk_widget_get_visible(window_);
  p.decorated = gtk_window_get_decorated(GTK_WINDOW(window_));
  p.fullscreen = fullscreen_;
  return p;
}

Result<void> WebKitWindow::run_script(std::string_view script) {
  const std::string text(script);
  // Fire and forget: with no callback, neither the script's result nor an exception in it is
  // reported. The success returned by this method means only that the script was handed to WebKit.
  webkit_web_view_evaluate_javascript(view_, text.c_str(), static_cast<gssize>(text.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
  return {};
}

gboolean WebKitWindow::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<WebKitWindow*>(data);
  // Taken before the hook runs, since the hook may hide the window.
  self->remember_normal_geometry();
  if (self->hooks_.on_close_requested) self->hooks_.on_close_requested();
  return TRUE;  // the hook decides; the window is never destroyed by a close
}

gboolean WebKitWindow::on_configure(GtkWidget*, GdkEventConfigure*, gpointer data) {
  static_cast<WebKitWindow*>(data)->remember_normal_geometry();
  // FALSE lets GTK go on with its own handling of the event, which lays out the contents for the
  // new size.
  return FALSE;
}

gboolean WebKitWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto* self = static_cast<WebKitWindow*>(data);
  // Both flags come from the complete new state, not from the mask of changed bits, so each event
  // sets them afresh.
  self->maximized_ = event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED;
  self->fullscreen_ = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
  return FALSE;
}

// Returning TRUE tells WebKit that the decision has been dealt with, so each path that does so
// must first call use or ignore on it.
gboolean WebKitWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<WebKitWindow*>(data);
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;  // responses: WebKit's default
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // The view points into the request's own string. A hook that needs the address after it returns
  // must copy it.
  std::string_view url = uri ? uri : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    if (self->hooks_.on_new_window) self->hooks_.on_new_window(url);
    return TRUE;
  }
  // Denies by default: without an on_navigation hook the test is false and nothing loads.
  bool allow =
      self->hooks_.on_navigation && self->hooks_.on_navigation(url) == NavigationDecision::kAllow;
  if (allow) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// window.open reaches only this signal, never decide-policy.
GtkWidget* WebKitWindow::on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  auto* self = static_cast<WebKitWindow*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (self->hooks_.on_new_window) self->hooks_.on_new_window(uri ? uri : "");
  // Null tells WebKit that no new view was made, so the page's request ends here.
  return nullptr;
}

bool WebKitWindow::top_frame_is_local() const {
  const char* uri = webkit_web_view_get_uri(view_);
  if (!uri) return false;
  std::string_view u(uri);
  const std::string& origin = config_.local_origin;
  return u.size() > origin.size() && u.substr(0, origin.size()) == origin &&
         u[origin.size()] == '/';
}

// Each path answers the reply once and returns TRUE, which tells WebKit that the reply is taken
// care of; the page's promise settles with that answer.
gboolean WebKitWindow::on_message(WebKitUserContentManager*, JSCValue* value,
                                  WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<WebKitWindow*>(data);
  // Child frames see the handler too; only the packed UI in the top frame
  // may call commands.
  if (!self->top_frame_is_local() || !self->hooks_.on_command) {
    webkit_script_message_reply_return_error_message(
        reply, std::string(messages::kCommandNotAllowed).c_str());
    return TRUE;
  }
  GCharPtr json_text(jsc_value_to_json(value, 0));
  // With exceptions turned off, bad JSON gives a discarded value instead of a throw through GLib's
  // C frames. A null text is parsed as "" and is discarded as well.
  auto message = nlohmann::json::parse(json_text ? json_text.get() : "", nullptr, false);
  // The order matters: the lookups by key are reached only once the value is known to be an
  // object.
  if (message.is_discarded() || !message.is_object() || !message.contains("command") ||
      !message["command"].is_string()) {
    webkit_script_message_reply_return_error_message(
        reply, std::string(messages::kInvalidArgument).c_str());
    return TRUE;
  }
  // A message without "args" gives the hook an empty object. A present one is passed on whatever
  // its JSON type, so the hook must check its shape.
  nlohmann::json args = message.value("args", nlohmann::json::object());
  auto answer = self->hooks_.on_command(message["command"].get<std::string>(), args);
  if (!answer) {
    webkit_script_message_reply_return_error_message(reply, answer.error().message.c_str());
    return TRUE;
  }
  const std::string text = answer->dump();
  // Built in the context the message came from, so the page gets an ordinary script value and not
  // JSON text.
  GObjectPtr<JSCValue> result(jsc_value_new_from_json(jsc_value_get_context(value), text.c_str()));
  webkit_script_message_reply_return_value(reply, result.get());
  return TRUE;
}

}  // namespace pennory::gtk
