/*
 * Creates, resolves and ends the credentials that requests carry. A secret's prefix tells
 * resolveBearer() whether to look in sessions or access_tokens, and its SHA-256 digest is the key
 * in both tables and in the cache. The functions that end credentials delete rows and then clear
 * the cache, which would otherwise go on answering for them.
 */
#include "auth/sessions.h"

#include <algorithm>

#include "auth/auth_cache.h"
#include "core/clock.h"
#include "core/crypto.h"

namespace notes {

std::vector<std::string> splitScopes(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  // Empty pieces are dropped, so "read,,write" gives two scopes and an empty text gives none.
  // Spaces are kept as part of a scope.
  while (i <= text.size()) {
    size_t j = text.find(',', i);
    if (j == std::string::npos) j = text.size();
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

namespace {

// The cache must already be in app.features; registerAuthRoutes() puts it there.
AuthCache& authCache(App& app) { return app.features.get<AuthCache>(); }

}  // namespace

std::vector<std::string> sessionScopes(const std::string& role) {
  std::vector<std::string> scopes{"read", "write", "usage"};
  if (role == "admin") scopes.emplace_back("admin");
  return scopes;
}

Result<std::string> createSession(Db& db, const std::string& userId, int64_t ttlSeconds) {
  const std::string secret = newSecret(kSessionPrefix);
  const int64_t now = nowMs();
  TRY(db.run(
      "INSERT INTO sessions (token_hash, user_id, created_at, expires_at) VALUES (?1, ?2, ?3, ?4)",
      sha256Hex(secret), userId, now, now + ttlSeconds * 1000));
  // The caller gets the only copy of the secret, since the table holds just its digest.
  return secret;
}

Result<AuthUser> resolveBearer(App& app, Db& db, const std::string& secret) {
  if (secret.empty()) return unauthorized();
  const std::string digest = sha256Hex(secret);
  const int64_t now = nowMs();
  AuthUser user;
  if (authCache(app).find(digest, now, user)) return user;
  // Read before the queries: if the cache is cleared while they run, put() sees a different epoch
  // and drops the outdated result.
  const uint64_t epoch = authCache(app).epoch();
  std::string storedHash;
  int64_t validUntil = now + AuthCache::kLifetimeMs;
  if (secret.starts_with(kSessionPrefix)) {
    auto st = db.query(
        "SELECT s.token_hash, s.expires_at, u.id, u.email, u.display_name, u.role, u.status "
        "FROM sessions s JOIN users u ON u.id = s.user_id WHERE s.token_hash = ?1",
        digest);
    if (!st.next()) {
      if (st.failed()) return st.error();
      return unauthorized();
    }
    storedHash = st.text(0);
    if (st.i64(1) <= now || st.text(6) != "active") return unauthorized();
    // A session with 3 seconds left is cached for 3 seconds, not the usual 10.
    validUntil = std::min(validUntil, st.i64(1));
    user.id = st.text(2);
    user.email = st.text(3);
    user.displayName = st.text(4);
    user.role = st.text(5);
    user.scopes = sessionScopes(user.role);
    user.viaSession = true;
    user.sessionHash = storedHash;
  } else if (secret.starts_with(kAccessTokenPrefix)) {
    auto st = db.query(
        "SELECT t.token_hash, t.id, t.scopes, t.last_used_at, u.id, u.email, u.display_name, "
        "u.role, u.status FROM access_tokens t JOIN users u ON u.id = t.user_id "
        "WHERE t.token_hash = ?1",
        digest);
    if (!st.next()) {
      if (st.failed()) return st.error();
      return unauthorized();
    }
    storedHash = st.text(0);
    if (st.text(8) != "active") return unauthorized();
    user.tokenId = st.text(1);
    user.scopes = splitScopes(st.text(2));
    // A token that was never used counts as last used at 0, which makes the write below due at
    // once.
    const int64_t lastUsed = st.isNull(3) ? 0 : st.i64(3);
    user.id = st.text(4);
    user.email = st.text(5);
    user.displayName = st.text(6);
    user.role = st.text(7);
    // One write a minute at most, so busy scripts do not serialise on it;
    // the cache entry lives until the next write is due.
    validUntil = std::min(validUntil, std::max(lastUsed + 60'000, now + 1));
    if (now - lastUsed > 60'000) {
      TRY(db.run("UPDATE access_tokens SET last_used_at = ?1 WHERE id = ?2", now, user.tokenId));
    }
  } else {
    return unauthorized();
  }
  // The lookup went by digest; compare once more without early exit.
  if (!constantTimeEquals(storedHash, digest)) return unauthorized();
  // Only successful lookups get this far; refusals and database errors have returned above and are
  // not cached.
  authCache(app).put(digest, user, validUntil, epoch);
  return user;
}

// Drops the entries of all users, not just the one affected; they are read from the database again
// on their next request.
void invalidateAuthCache(App& app) { authCache(app).clear(); }

Status endSession(App& app, Db& db, const std::string& tokenHash) {
  // Delete first, then clear: in the other order a request in between could cache the session
  // again.
  TRY(db.run("DELETE FROM sessions WHERE token_hash = ?1", tokenHash));
  invalidateAuthCache(app);
  return {};
}

Status endOtherSessions(App& app, Db& db, const std::string& userId, const std::string& keepHash) {
  // keepHash is the digest of the session to keep, as found in AuthUser::sessionHash, not the
  // token itself.
  TRY(db.run("DELETE FROM sessions WHERE user_id = ?1 AND token_hash <> ?2", userId, keepHash));
  invalidateAuthCache(app);
  return {};
}

Status endAccessTokens(App& app, Db& db, const std::string& userId) {
  TRY(db.run("DELETE FROM access_tokens WHERE user_id = ?1", userId));
  // Inside an open transaction other connections may still see the old rows, so the caller clears
  // the cache again after the commit, as resetPassword() does.
  invalidateAuthCache(app);
  return {};
}

}  // namespace notes
