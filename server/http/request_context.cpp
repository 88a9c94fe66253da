/*
 * Gives handlers copies of path and query values and turns the body into JSON, where jsonObject
 * builds on jsonBody and bad input comes back as an error in the Result.
 */
#include "http/request_context.h"

#include "core/json_util.h"

namespace notes {

// An unknown name gives an empty string, so a misspelt one goes unnoticed.
std::string RequestContext::param(const std::string& name) const {
  auto it = params.find(name);
  return it == params.end() ? std::string() : it->second;
}

std::optional<std::string> RequestContext::query(const std::string& name) const {
  if (!req.has_param(name)) return std::nullopt;
  return req.get_param_value(name);
}

std::vector<std::string> RequestContext::queryAll(const std::string& name) const {
  std::vector<std::string> out;
  auto range = req.params.equal_range(name);
  for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
  return out;
}

Result<nlohmann::json> RequestContext::jsonBody(size_t maxBytes) const {
  if (maxBytes == 0) maxBytes = app.config.maxJsonBytes;
  if (req.body.size() > maxBytes) {
    return tooLarge("The request body is too large (at most " + std::to_string(maxBytes) +
                    " bytes).");
  }
  if (req.body.empty()) return nlohmann::json(nullptr);
  // Depth is measured on the raw text first, so that an overly nested body is refused before the
  // parser builds anything from it.
  if (jsonNestingDepth(req.body, kMaxJsonDepth) > kMaxJsonDepth)
    return badRequest("invalid_json", "The request body is nested too deeply (at most " +
                                          std::to_string(kMaxJsonDepth) + " levels).");
  auto parsed = nlohmann::json::parse(req.body, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded())
    return badRequest("invalid_json", "The request body is not valid JSON.");
  return parsed;
}

Result<nlohmann::json> RequestContext::jsonObject(size_t maxBytes) const {
  TRY_ASSIGN(auto body, jsonBody(maxBytes));
  // Both an empty body and a literal `null` arrive here as null and become `{}`, so handlers can
  // treat the fields as simply absent.
  if (body.is_null()) return nlohmann::json::object();
  if (!body.is_object())
    return badRequest("invalid_json", "The request body must be a JSON object.");
  return body;
}

}  // namespace notes
