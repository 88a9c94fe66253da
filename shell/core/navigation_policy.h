#pragma once

#include <string>
#include <string_view>

#include "core/log.h"
#include "platform/browser_opener.h"

namespace pennory {

enum class NavigationDecision { kAllow, kRefuse };

struct LocalOrigin {
  std::string scheme;  // the local app scheme, e.g. "pennory"
  std::string host;    // the local app host, e.g. "localhost"
  // Whether the packed UI is also reachable as http(s)://<host>/. Only a web
  // view that intercepts those addresses itself may allow them; WebKitGTK
  // cannot, so there such a navigation would load whatever really listens on
  // that host instead of the packed UI.
  bool served_over_http = false;
};

// Keeps the main window on the packed UI: every other top-level address goes
// to the system browser (http, https) or is dropped with a log line.
class NavigationPolicy {
 public:
  NavigationPolicy(LocalOrigin origin, platform::BrowserOpener& opener, Log& log);

  // Before each top-level navigation of the main window. A refusal has
  // already handed the address to open_external.
  NavigationDecision on_navigation(std::string_view url);

  // A page asked for a new window; none is ever created.
  void on_new_window(std::string_view url);

  void open_external(std::string_view url);

  bool is_local(std::string_view url) const;

 private:
  LocalOrigin origin_;
  platform::BrowserOpener& opener_;
  Log& log_;
};

}  // namespace pennory
