#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "gtk/gobject_ptr.h"
#include "platform/scheme.h"
#include "platform/window.h"

namespace pennory::gtk {

class WebKitWindow;

struct WebKitBackendOptions {
  std::filesystem::path data_dir;   // web storage, IndexedDB
  std::filesystem::path cache_dir;  // HTTP cache and the like
  // The page's language when the C library could not take the user's locale
  // ("zh-CN"); empty leaves WebKit's own choice.
  std::string ui_language;
  // Automation mode: a WebDriver session may drive the window with this label
  // (its web view is created as controlled by automation). Empty: WebKit
  // refuses automation, as for every normal start.
  std::string automation_window;
  // Called when the driver closes that window's browsing context (its Close
  // Window, or the end of the session): the driver waits for the program to
  // end before it takes the next session.
  std::function<void()> on_automation_closed;
};

// Windows with a WebKitGTK web view, all in one web context whose website
// data lives in the user's data directory.
class WebKitBackend final : public platform::WindowSystem, public platform::SchemeRegistry {
 public:
  explicit WebKitBackend(const WebKitBackendOptions& options);
  ~WebKitBackend() override;

  Result<platform::Window*> create_window(const platform::WindowConfig& config,
                                          platform::WebViewHooks hooks) override;
  platform::Window* find_window(std::string_view label) override;
  std::vector<Rect> work_areas() const override;

  void register_scheme(std::string_view scheme, platform::SchemeHandler handler) override;

 private:
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession*, gpointer self);
  static WebKitWebView* on_automation_web_view(WebKitAutomationSession*, gpointer self);
  static void on_automation_close(WebKitWebView*, gpointer self);

  GObjectPtr<WebKitWebContext> context_;
  std::string automation_window_;
  bool automation_view_given_ = false;
  std::function<void()> on_automation_closed_;
  std::map<std::string, platform::SchemeHandler> schemes_;
  std::map<std::string, std::unique_ptr<WebKitWindow>, std::less<>> windows_;
};

// Whether this machine has a GPU the web view could use. Without one, WebKit
// would composite through Mesa's software GL, which costs start time and tens
// of megabytes per process for nothing.
bool has_gpu();

}  // namespace pennory::gtk
