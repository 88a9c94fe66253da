/*
 * Splits an address into scheme, host and path, and derives the origin of http and https addresses
 * from the same split.
 */
#include "core/url.h"

#include <algorithm>
#include <cctype>

namespace pennory {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The character goes in as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool is_scheme_char(char c, bool first) {
  if (std::isalpha(static_cast<unsigned char>(c))) return true;
  if (first) return false;
  return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

}  // namespace

ParsedUrl parse_url(std::string_view text) {
  ParsedUrl url;
  url.text = std::string(text);
  auto colon = text.find(':');
  // Returning early leaves the scheme empty, which is how callers recognise text that is not an
  // absolute address.
  if (colon == std::string_view::npos || colon == 0) return url;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!is_scheme_char(text[i], i == 0)) return url;
  }
  url.scheme = lower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    // Cuts at the last '@', so one inside the user info does not end up in the host.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
      authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    // Colons inside a bracketed IPv6 address are not port separators: "[::1]:80" becomes "[::1]".
    if (!host.empty() && host.front() == '[') {
      auto close = host.find(']');
      host = close == std::string_view::npos ? host : host.substr(0, close + 1);
    } else if (auto port = host.rfind(':'); port != std::string_view::npos) {
      host = host.substr(0, port);
    }
    if (!host.empty()) url.host = lower(host);
  }
  auto path_end = rest.find_first_of("?#");
  url.path = std::string(rest.substr(0, path_end));
  return url;
}

std::string origin_of(std::string_view text) {
  ParsedUrl url = parse_url(text);
  if ((url.scheme != "http" && url.scheme != "https") || !url.host) return {};
  // The search cannot fail: a host is set only when "//" follows the scheme, and a scheme has no
  // slash. Unlike the parsed host, the origin keeps the port.
  std::string_view rest = text.substr(text.find("//") + 2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  return url.scheme + "://" + lower(authority);
}

}  // namespace pennory
