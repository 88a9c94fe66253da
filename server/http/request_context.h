#pragma once
// The state of one API request as handlers see it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"
#include "http/auth_user.h"
#include "http/http_message.h"

namespace notes {

class RequestContext {
 public:
  RequestContext(App& app, Db& db, const HttpRequest& req, HttpResponse& res)
      : app(app), db(db), req(req), res(res) {}

  App& app;
  Db& db;
  const HttpRequest& req;
  HttpResponse& res;
  std::optional<AuthUser> auth;
  std::map<std::string, std::string> params;  // from ":name" path segments

  // The caller; only valid on routes that require authentication.
  const AuthUser& user() const { return *auth; }
  const std::string& userId() const { return auth->id; }

  std::string param(const std::string& name) const;
  std::optional<std::string> query(const std::string& name) const;
  std::vector<std::string> queryAll(const std::string& name) const;
  std::string clientIp() const { return req.remote_addr; }

  // The body as JSON; 413 above `maxBytes` (0: the configured JSON cap),
  // 400 `invalid_json` when it does not parse. An empty body reads as null.
  Result<nlohmann::json> jsonBody(size_t maxBytes = 0) const;
  // As jsonBody(), but the body must be a JSON object.
  Result<nlohmann::json> jsonObject(size_t maxBytes = 0) const;
};

}  // namespace notes
