#include "auth/accounts.h"
#include "auth/sessions.h"
#include "core/clock.h"
#include "core/crypto.h"
#include "core/text.h"
#include "http/router.h"

namespace notes {

namespace {

Result<Answer> login(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  const std::string email = normalizeEmail(body.value("email", ""));
  const std::string password = body.value("password", "");
  auto st = ctx.db.query("SELECT id, password_hash, role FROM users WHERE email = ?1", email);
  if (!st.next()) return Error{401, "invalid_credentials", "Incorrect email or password."};
  const std::string id = st.text(0);
  if (!verifyPassword(st.text(1), password)) {
    return Error{401, "invalid_credentials", "Incorrect email or password."};
  }
  const std::string role = st.text(2);
  TRY_ASSIGN(auto token, createSession(ctx.db, id, ctx.app.config.sessionTtlSeconds));
  TRY_ASSIGN(auto user, userJson(ctx.app, ctx.db, id, false));
  return ok({{"token", token}, {"scopes", sessionScopes(role)}, {"user", user}});
}

}  // namespace

void registerAuthRoutes(Router& router) { router.post("/auth/login", Access::Public, login); }

}  // namespace notes
