#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace notes::fetch {

// Parsed with libcurl's own URL parser, so what is checked here is exactly what libcurl will
// connect to.
struct HttpUrl {
  std::string url;  // normalised text
  std::string scheme;
  std::string host;  // without brackets for IPv6 literals
  std::string path;  // percent-decoded
};

// An absolute http or https address with a host; nullopt for anything else.
std::optional<HttpUrl> parseHttpUrl(std::string_view text);

// Resolves a possibly relative reference against an absolute base (an image address found in a
// page, a redirect target); nullopt when the result is not http(s).
std::optional<std::string> resolveHttpUrl(std::string_view base, std::string_view reference);

// The last non-empty path segment, percent-decoded ("report.pdf"); empty when there is none.
std::string lastPathSegment(const HttpUrl& url);

}  // namespace notes::fetch
