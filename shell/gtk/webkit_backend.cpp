/*
 * Hosts the program's web views in one shared WebKit context and serves their custom URI schemes
 * from C++ handlers. The constructor prepares the context, register_scheme() attaches handlers to
 * it and create_window() adds views, which stay in windows_ under their labels. A page request
 * reaches on_scheme_request(), which splits the URI, calls the handler and passes its answer to
 * finish_request(). In automation mode the context's signals lead from a driver's session to the
 * labelled window, which has to exist by the time the driver asks for a view.
 */
#include "gtk/webkit_backend.h"

#include <build_settings.h>
#include <gtk/gtk.h>

#include <filesystem>

#include "core/update/semver.h"
#include "gtk/webkit_window.h"

namespace pennory::gtk {
namespace {

struct SchemeEntry {
  const platform::SchemeHandler* handler;
};

void finish_request(WebKitURISchemeRequest* request, const AssetResponse& answer) {
  // Copies the body, so the stream does not depend on the answer, which is gone once the request
  // handler returns.
  GBytes* bytes = g_bytes_new(answer.body.data(), answer.body.size());
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  g_bytes_unref(bytes);
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), answer.content_type.c_str());
  // The content-type setter alone puts no header on the response; without the
  // header WebKit refuses module scripts.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", answer.content_type.c_str());
  soup_message_headers_replace(headers, "Cache-Control", "no-cache");
  // Applied last, so the handler's own headers win: a Cache-Control in the answer replaces the
  // "no-cache" above.
  for (const auto& [name, value] : answer.headers) {
    soup_message_headers_replace(headers, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// The data pointer is the handler stored in schemes_, shared by all requests for that scheme.
void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto* handler = static_cast<const platform::SchemeHandler*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // The flag leaves percent escapes alone, so "/a%20b" reaches the handler in that form. A URI
  // that does not parse becomes an empty host with path "/".
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  std::string host = parsed && g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
  std::string path = parsed ? g_uri_get_path(parsed) : "/";
  if (parsed) g_uri_unref(parsed);
  finish_request(request, (*handler)(host, path.empty() ? "/" : path));
}

}  // namespace

bool has_gpu() {
  // With the error code a missing /dev/dri gives an empty range instead of an exception, and the
  // answer is false. Render nodes have names such as renderD128; card nodes alone do not count.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

WebKitBackend::WebKitBackend(const WebKitBackendOptions& options)
    : automation_window_(options.automation_window),
      on_automation_closed_(options.on_automation_closed) {
  std::error_code ec;
  // A failure is not reported here, and the context is created with these paths regardless.
  std::filesystem::create_directories(options.data_dir, ec);
  std::filesystem::create_directories(options.cache_dir, ec);
  GObjectPtr<WebKitWebsiteDataManager> data(
      webkit_website_data_manager_new("base-data-directory", options.data_dir.c_str(),
                                      "base-cache-directory", options.cache_dir.c_str(), nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
  // One page that never navigates away: no back-forward or memory cache.
  webkit_web_context_set_cache_model(context_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  if (!options.ui_language.empty()) {
    const gchar* languages[] = {options.ui_language.c_str(), nullptr};
    webkit_web_context_set_preferred_languages(context_.get(), languages);
  }
  if (!automation_window_.empty()) {
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started), this);
  }
}

void WebKitBackend::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                          gpointer self) {
  // Names the driver's session after this program rather than "MiniBrowser".
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(build_settings::PRODUCT_NAME).c_str());
  // A version that does not parse is left out and the session gets the name alone; "1.4.2" is
  // passed as 1, 4, 2.
  if (auto version = update::parse_semver(build_settings::APP_VERSION)) {
    webkit_application_info_set_version(info, version->major, version->minor, version->patch);
  }
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_web_view), self);
}

// The driver asks for a browsing context when its session starts: it gets the
// main window's view. The shell has one window, so a request for another one
// (WebDriver's New Window) finds no view and fails.
WebKitWebView* WebKitBackend::on_automation_web_view(WebKitAutomationSession*, gpointer data) {
  auto* self = static_cast<WebKitBackend*>(data);
  auto it = self->windows_.find(self->automation_window_);
  // The flag is never reset, so the view is handed out at most once per backend, even if a later
  // request comes.
  if (it == self->windows_.end() || self->automation_view_given_) return nullptr;
  self->automation_view_given_ = true;
  WebKitWebView* view = it->second->web_view();
  // Connected only when the view goes to the driver, so a close in a normal run does not reach
  // on_automation_closed_.
  g_signal_connect(view, "close", G_CALLBACK(on_automation_close), self);
  return view;
}

void WebKitBackend::on_automation_close(WebKitWebView*, gpointer data) {
  auto* self = static_cast<WebKitBackend*>(data);
  if (self->on_automation_closed_) self->on_automation_closed_();
}

// Destroys the windows while the context and the scheme handlers their views use still exist.
WebKitBackend::~WebKitBackend() { windows_.clear(); }

void WebKitBackend::register_scheme(std::string_view scheme, platform::SchemeHandler handler) {
  const std::string name(scheme);
  // WebKit keeps the address of this entry. A std::map does not move its elements when others are
  // added, so the pointer stays valid, and a handler assigned later under the same name takes
  // effect in place.
  auto& stored = schemes_[name];
  stored = std::move(handler);
  // Secure, so the page is a secure context (crypto.randomUUID, clipboard).
  // Registering it as local, no-access or empty-document would break fetches
  // and module scripts of the page.
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context_.get()), name.c_str());
  webkit_web_context_register_uri_scheme(context_.get(), name.c_str(), on_scheme_request, &stored,
                                         nullptr);
}

// The returned pointer is borrowed: windows_ owns the window.
Result<platform::Window*> WebKitBackend::create_window(const platform::WindowConfig& config,
                                                       platform::WebViewHooks hooks) {
  // Checked before anything is built, since emplace() would keep the old entry and destroy the new
  // window, leaving the returned pointer dangling.
  if (windows_.contains(config.label)) {
    return make_error("exists", "a window labelled " + config.label + " exists");
  }
  const bool automated = !automation_window_.empty() && config.label == automation_window_;
  auto window =
      WebKitWindow::create(context_.get(), config, std::move(hooks), has_gpu(), automated);
  if (!window) return window.error();
  auto* raw = window->get();
  windows_.emplace(config.label, std::move(*window));
  return static_cast<platform::Window*>(raw);
}

platform::Window* WebKitBackend::find_window(std::string_view label) {
  // The map's transparent comparison looks up the string_view without building a string.
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Puts the primary monitor first and the others after it in GDK's order: with B primary among A, B
// and C, the result is B, A, C. With no primary nothing is skipped, and without a display the list
// is empty.
std::vector<Rect> WebKitBackend::work_areas() const {
  std::vector<Rect> areas;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return areas;
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  if (primary) {
    GdkRectangle r;
    gdk_monitor_get_workarea(primary, &r);
    areas.push_back({r.x, r.y, r.width, r.height});
  }
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
    GdkMonitor* m = gdk_display_get_monitor(display, i);
    if (m == primary) continue;
    GdkRectangle r;
    gdk_monitor_get_workarea(m, &r);
    areas.push_back({r.x, r.y, r.width, r.height});
  }
  return areas;
}

}  // namespace pennory::gtk
