/*
 * Decides whether an address loads in the window or goes to the browser. Navigations that are not
 * local and all new windows end in open_external, which checks the scheme before it calls the
 * opener.
 */
#include "core/navigation_policy.h"

#include <utility>

#include "core/messages.h"
#include "core/url.h"

namespace pennory {

NavigationPolicy::NavigationPolicy(LocalOrigin origin, platform::BrowserOpener& opener, Log& log)
    : origin_(std::move(origin)), opener_(opener), log_(log) {}

bool NavigationPolicy::is_local(std::string_view text) const {
  ParsedUrl url = parse_url(text);
  if (url.scheme == "http" || url.scheme == "https") {
    return origin_.served_over_http && url.host && *url.host == origin_.host;
  }
  // The empty check keeps text without a scheme from matching an origin whose scheme is empty.
  if (!url.scheme.empty() && url.scheme == origin_.scheme) {
    return url.host && *url.host == "localhost";
  }
  return false;
}

NavigationDecision NavigationPolicy::on_navigation(std::string_view text) {
  if (is_local(text)) return NavigationDecision::kAllow;
  // The whole text must match, so about:blank with anything appended is refused.
  if (parse_url(text).scheme == "about" && text == "about:blank") return NavigationDecision::kAllow;
  open_external(text);
  return NavigationDecision::kRefuse;
}

void NavigationPolicy::on_new_window(std::string_view url) { open_external(url); }

void NavigationPolicy::open_external(std::string_view text) {
  ParsedUrl url = parse_url(text);
  if (url.scheme == "https" || url.scheme == "http") {
    if (auto opened = opener_.open(text); !opened) {
      log_.failure(messages::kOpenExternalFailed, opened.error().message);
    }
    return;
  }
  // Logs the scheme alone, not the full address.
  log_.failure(messages::kBlockedScheme, url.scheme);
}

}  // namespace pennory
