// The signed-in user: the record, the display name, the password, storage.
#include "auth/accounts.h"
#include "auth/sessions.h"
#include "auth/storage.h"
#include "core/crypto.h"
#include "core/json_util.h"
#include "core/text.h"
#include "http/router.h"
#include "routes.h"

namespace notes {

namespace {

Result<Answer> getMe(RequestContext& ctx) {
  TRY_ASSIGN(auto j, userJson(ctx.app, ctx.db, ctx.userId(), false));
  return ok(j);
}

Result<Answer> patchMe(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto name, optionalString(body, "display_name"));
  if (name) {
    const std::string trimmed = trim(*name);
    // The settings screen lets a name grow to 50 characters; a lower limit here
    // would refuse what that screen accepts, with only this English message.
    if (codePointCount(trimmed) > 50) {
      return badRequest("invalid_request", "The display name can have at most 50 characters.");
    }
    TRY(ctx.db.run("UPDATE users SET display_name = ?1 WHERE id = ?2", trimmed, ctx.userId()));
  }
  TRY_ASSIGN(auto j, userJson(ctx.app, ctx.db, ctx.userId(), false));
  return ok(j);
}

Result<Answer> changePassword(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto current, optionalString(body, "current_password"));
  TRY_ASSIGN(auto next, optionalString(body, "new_password"));
  std::string hash;
  {
    auto st = ctx.db.query("SELECT password_hash FROM users WHERE id = ?1", ctx.userId());
    if (!st.next()) return st.failed() ? st.error() : notFound();
    hash = st.text(0);
  }
  // Guessing the current password here is limited like signing in.
  const std::string key = "password:" + ctx.userId();
  if (!ctx.app.limiter.tryRecord(key, 10, 15 * 60 * 1000)) {
    return Error{429, "rate_limited", "Too many attempts. Please try again later."};
  }
  if (!verifyPassword(hash, current.value_or("")))
    return badRequest("wrong_password", "Current password is incorrect.");
  ctx.app.limiter.unrecord(key);
  TRY(checkPassword(next.value_or("")));
  const std::string newHash = hashPassword(*next);
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  TRY(ctx.db.run("UPDATE users SET password_hash = ?1 WHERE id = ?2", newHash, ctx.userId()));
  // This device stays signed in; every other session and every access token ends.
  TRY(endOtherSessions(ctx.app, ctx.db, ctx.userId(), ctx.user().sessionHash));
  TRY(endAccessTokens(ctx.app, ctx.db, ctx.userId()));
  TRY(tx.commit());
  invalidateAuthCache(ctx.app);  // again: a lookup may have run before the commit
  return noContent();
}

Result<Answer> myStorage(RequestContext& ctx) {
  TRY_ASSIGN(auto j,
             storageUsage(ctx.app, ctx.db, ctx.userId(), StorageKind::Images, std::nullopt));
  return ok(j);
}

}  // namespace

static void registerMeRoutes(Router& router) {
  router.get("/me", Access::Read, getMe);
  router.patch("/me", Access::Write, patchMe);
  router.post("/me/password", Access::Session, changePassword);
  router.get("/me/storage", Access::Read, myStorage);
}

const RouteRegistrar kRoutes{{"me", registerMeRoutes}};

}  // namespace notes
