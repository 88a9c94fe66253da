#pragma once
// Small helpers for reading request bodies and writing optional values.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace notes {

// An ISO time, or null.
nlohmann::json isoOrNull(const std::optional<int64_t>& ms);
nlohmann::json textOrNull(const std::optional<std::string>& s);

// A member that must be a string when present: nullopt when absent (or null
// where allowed), 400 `invalid_request` for another type.
Result<std::optional<std::string>> optionalString(const nlohmann::json& body, const char* key);
Result<std::optional<int64_t>> optionalInteger(const nlohmann::json& body, const char* key);

// Request bodies nest no deeper than this: the parsed value is copied and
// compared recursively, and a body of nothing but `[` would exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;
// The deepest nesting of arrays and objects in JSON text, strings skipped; one pass. Stops
// counting past `limit` (answers limit + 1).
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit);

}  // namespace notes
