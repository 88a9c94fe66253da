/*
 * Builds an error's JSON body, writing "error" last so no extra member replaces it.
 */
#include "http/answer.h"

namespace notes {

nlohmann::json errorBody(const Error& error) {
  nlohmann::json body = nlohmann::json::object();
  if (error.extra.is_object()) body = error.extra;
  body["error"] = {{"code", error.code}, {"message", error.message}};
  return body;
}

}  // namespace notes
