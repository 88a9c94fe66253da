#include <string_view>

#include "app/app.h"
#include "build_settings.h"
#include "http/router.h"

namespace notes {

namespace {

// scheme://host[:port] with nothing after it.
struct Origin {
  std::string_view scheme, host, port;
};

bool parseOrigin(std::string_view text, Origin& out) {
  auto sep = text.find("://");
  if (sep == std::string_view::npos) return false;
  out.scheme = text.substr(0, sep);
  std::string_view rest = text.substr(sep + 3);
  if (rest.empty() || rest.find('/') != std::string_view::npos) return false;
  if (rest.front() == '[') {
    auto close = rest.find(']');
    if (close == std::string_view::npos) return false;
    out.host = rest.substr(0, close + 1);
    rest = rest.substr(close + 1);
  } else {
    auto colon = rest.find(':');
    out.host = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
  }
  if (!rest.empty()) {
    if (rest.front() != ':' || rest.size() == 1) return false;
    out.port = rest.substr(1);
    for (char c : out.port) {
      if (c < '0' || c > '9') return false;
    }
  }
  return true;
}

std::string originOf(const std::string& url) {
  auto sep = url.find("://");
  if (sep == std::string::npos) return {};
  auto slash = url.find('/', sep + 3);
  return url.substr(0, slash);
}

}  // namespace

// Authorization is by bearer header, never by cookie, so a foreign page gains
// nothing from CORS by itself; the list is still kept to the origins that
// serve this UI: the desktop shell's app origin, any loopback origin (the
// served UI and development servers) and the public address.
bool originAllowed(const App& app, const std::string& origin) {
  Origin o;
  if (!parseOrigin(origin, o)) return false;
  if (o.scheme == build_settings::APP_SCHEME && o.host == build_settings::APP_HOST &&
      o.port.empty()) {
    return true;
  }
  if (o.scheme == "http" || o.scheme == "https") {
    if (o.host == "localhost" || o.host == "127.0.0.1" || o.host == "[::1]") return true;
  }
  return !app.config.publicUrl.empty() && origin == originOf(app.config.publicUrl);
}

void applyCors(const App& app, const HttpRequest& req, HttpResponse& res) {
  const std::string origin = req.get_header_value("Origin");
  res.set_header("Vary", "Origin");
  if (origin.empty() || !originAllowed(app, origin)) return;
  res.set_header("Access-Control-Allow-Origin", origin);
  if (req.method == "OPTIONS") {
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
    res.set_header("Access-Control-Allow-Headers",
                   "Authorization, Content-Type, Accept, Accept-Language");
    res.set_header("Access-Control-Max-Age", "600");
    if (req.has_header("Access-Control-Request-Private-Network")) {
      res.set_header("Access-Control-Allow-Private-Network", "true");
    }
  }
}

}  // namespace notes
