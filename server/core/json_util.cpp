#include "core/json_util.h"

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
  if (!it->is_number_integer()) {
    return badRequest("invalid_request", std::string("`") + key + "` must be a whole number.");
  }
  return std::optional<int64_t>(it->get<int64_t>());
}

}  // namespace notes
