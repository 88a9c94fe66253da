// Personal access tokens for scripts and tools. Managing them needs a
// sign-in session: a token can never mint or revoke tokens.
#include "auth/sessions.h"
#include "core/clock.h"
#include "core/crypto.h"
#include "core/json_util.h"
#include "core/text.h"
#include "http/router.h"
#include "routes.h"

namespace notes {

namespace {

// Counted per user. The error text in createToken() repeats the number, so change both together.
constexpr int kMaxTokens = 50;
// Scopes are stored in this order, whatever order the request used. createToken() has the length 3
// written into its array and loops, so a new scope must be added there too.
const char* const kScopeOrder[] = {"read", "usage", "write"};

// Reads columns by position: the query must select id, name, scopes, created_at and last_used_at
// in that order.
nlohmann::json tokenJson(const Statement& st) {
  return {{"id", st.text(0)},
          {"name", st.text(1)},
          {"scopes", nlohmann::json(splitScopes(st.text(2)))},
          {"created_at", isoTime(st.i64(3))},
          {"last_used_at", isoOrNull(st.optI64(4))}};
}

Result<Answer> listTokens(RequestContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  // rowid settles the order of tokens created in the same millisecond.
  auto st = ctx.db.query(
      "SELECT id, name, scopes, created_at, last_used_at FROM access_tokens WHERE user_id = ?1 "
      "ORDER BY created_at DESC, rowid DESC",
      ctx.userId());
  while (st.next()) out.push_back(tokenJson(st));
  // next() returns false at the end of the rows and on an error alike, so a broken list would pass
  // for a complete one without this test.
  if (st.failed()) return st.error();
  return ok(out);
}

Result<Answer> createToken(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto nameIn, optionalString(body, "name"));
  const std::string name = trim(nameIn.value_or(""));
  if (name.empty() || codePointCount(name) > 60) {
    return badRequest("invalid_request", "The token needs a name of 1 to 60 characters.");
  }
  // A missing "scopes" becomes an empty array and is refused below, so a token never gets scopes
  // by default.
  const auto scopesIn = body.value("scopes", nlohmann::json::array());
  if (!scopesIn.is_array() || scopesIn.empty()) {
    return badRequest("invalid_scope", "Invalid scope. Choose from read, usage, and write.");
  }
  // Flags instead of a list drop duplicates and fix the order: ["write","read","read"] is stored
  // as "read,write".
  bool chosen[3] = {false, false, false};
  for (const auto& s : scopesIn) {
    bool known = false;
    for (int k = 0; k < 3; ++k) {
      // is_string() comes first because get<std::string>() throws on other types; a number in the
      // list thus ends as an unknown scope.
      if (s.is_string() && s.get<std::string>() == kScopeOrder[k]) chosen[k] = known = true;
    }
    if (!known)
      return badRequest("invalid_scope", "Invalid scope. Choose from read, usage, and write.");
  }
  std::string scopes;
  for (int k = 0; k < 3; ++k) {
    if (!chosen[k]) continue;
    if (!scopes.empty()) scopes += ",";
    scopes += kScopeOrder[k];
  }
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  {
    auto st = ctx.db.query("SELECT count(*) FROM access_tokens WHERE user_id = ?1", ctx.userId());
    if (!st.next()) return st.error();
    // With 49 tokens the request passes and makes the 50th; with 50 it is refused.
    if (st.i64(0) >= kMaxTokens) {
      return badRequest("too_many_tokens",
                        "Too many tokens (max 50). Revoke ones you no longer use.");
    }
  }
  const std::string id = newId();
  const std::string secret = newSecret(kAccessTokenPrefix);
  const int64_t now = nowMs();
  // Only the hash of the secret is stored, so the answer below is the one place where listTokens()
  // or a later request could not supply the token's text.
  TRY(
      ctx.db.run("INSERT INTO access_tokens (id, user_id, name, scopes, token_hash, created_at) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                 id, ctx.userId(), name, scopes, sha256Hex(secret), now));
  TRY(tx.commit());
  return created({{"id", id},
                  {"name", name},
                  {"scopes", nlohmann::json(splitScopes(scopes))},
                  {"created_at", isoTime(now)},
                  {"last_used_at", nullptr},
                  {"token", secret}});
}

Result<Answer> revokeToken(RequestContext& ctx) {
  // Matching user_id as well means that another user's token id changes no row and gets the same
  // 404 as an unknown id.
  TRY_ASSIGN(auto changed, ctx.db.run("DELETE FROM access_tokens WHERE id = ?1 AND user_id = ?2",
                                      ctx.param("id"), ctx.userId()));
  if (changed == 0) return notFound("This token doesn't exist.");
  // Done after the delete, so that a cached lookup does not outlive the row.
  invalidateAuthCache(ctx.app);
  return noContent();
}

}  // namespace

static void registerTokenRoutes(Router& router) {
  router.get("/me/tokens", Access::Session, listTokens);
  router.post("/me/tokens", Access::Session, createToken);
  router.del("/me/tokens/:id", Access::Session, revokeToken);
}

const RouteRegistrar kRoutes{{"tokens", registerTokenRoutes}};

}  // namespace notes
