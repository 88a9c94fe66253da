/*
 * Turns optional values into JSON and reads optional members out of parsed bodies, treating an
 * absent member and an explicit null alike. It also measures the nesting of raw JSON text without
 * parsing it, so a depth limit can be applied before a value is built.
 */
#include "core/json_util.h"

#include <algorithm>

#include "core/clock.h"

namespace notes {

nlohmann::json isoOrNull(const std::optional<int64_t>& ms) {
  return ms ? nlohmann::json(isoTime(*ms)) : nlohmann::json(nullptr);
}

nlohmann::json textOrNull(const std::optional<std::string>& s) {
  return s ? nlohmann::json(*s) : nlohmann::json(nullptr);
}

Result<std::optional<std::string>> optionalString(const nlohmann::json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || it->is_null()) return std::optional<std::string>();
  if (!it->is_string()) {
    return badRequest("invalid_request", std::string("`") + key + "` must be a text.");
  }
  return std::optional<std::string>(it->get<std::string>());
}

Result<std::optional<int64_t>> optionalInteger(const nlohmann::json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || it->is_null()) return std::optional<int64_t>();
  // The parser stores 3.0 as a floating-point number, so it is refused although its value is
  // whole.
  if (!it->is_number_integer()) {
    return badRequest("invalid_request", std::string("`") + key + "` must be a whole number.");
  }
  return std::optional<int64_t>(it->get<int64_t>());
}

std::size_t jsonNestingDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // With limit 2, "[[[[" answers 3 at the third bracket and the rest is not read.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Only reached with depth above zero; a stray closing bracket would otherwise wrap the
      // unsigned counter.
      --depth;
    }
  }
  return deepest;
}

}  // namespace notes
