#pragma once
// Small helpers for reading request bodies and writing optional values.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/result.h"

namespace notes {

// An ISO time, or null.
nlohmann::json isoOrNull(const std::optional<int64_t>& ms);
nlohmann::json textOrNull(const std::optional<std::string>& s);

// A member that must be a string when present: nullopt when absent (or null
// where allowed), 400 `invalid_request` for another type.
Result<std::optional<std::string>> optionalString(const nlohmann::json& body, const char* key);
Result<std::optional<int64_t>> optionalInteger(const nlohmann::json& body, const char* key);

}  // namespace notes
