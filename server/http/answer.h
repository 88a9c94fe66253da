#pragma once
// What a JSON route answers: a status and a JSON body (or no body).

#include <nlohmann/json.hpp>

#include "core/result.h"

namespace notes {

struct Answer {
  int status = 200;
  nlohmann::json body;
  bool empty = false;
};

inline Answer ok(nlohmann::json body) { return Answer{200, std::move(body), false}; }
inline Answer created(nlohmann::json body) { return Answer{201, std::move(body), false}; }
inline Answer noContent() { return Answer{204, nullptr, true}; }

// {"error":{"code","message"}} plus the error's extra top-level members.
nlohmann::json errorBody(const Error& error);

}  // namespace notes
