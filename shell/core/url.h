#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pennory {

// The parts of an absolute address the shell decides on. The web view hands
// over addresses already normalised; this only splits them.
struct ParsedUrl {
  std::string text;                 // the address as given
  std::string scheme;               // lower case, without ':'
  std::optional<std::string> host;  // lower case, without port or user info
  std::string path;                 // starts with '/' for hierarchical addresses
};

// Empty scheme when the text is not an absolute address.
ParsedUrl parse_url(std::string_view text);

// "<scheme>://<host>[:port]" of an http(s) address, or empty.
std::string origin_of(std::string_view url);

}  // namespace pennory
