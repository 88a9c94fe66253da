#pragma once
// Sign-in sessions and access tokens: creating them, resolving a bearer
// secret to its account, and ending them.

#include <string>
#include <vector>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"
#include "http/auth_user.h"

namespace notes {

inline constexpr const char* kSessionPrefix = "pns_";
inline constexpr const char* kAccessTokenPrefix = "pat_";

// Scopes as stored with a session or token: "read,write" gives {"read", "write"}.
std::vector<std::string> splitScopes(const std::string& text);

// Scopes a session grants: everything a person can do, plus `admin` for administrators.
std::vector<std::string> sessionScopes(const std::string& role);

// Starts a session and answers its secret (shown once, stored as a digest).
Result<std::string> createSession(Db& db, const std::string& userId, int64_t ttlSeconds);
// 401 for a missing, unknown or expired secret, or a disabled account.
Result<AuthUser> resolveBearer(App& app, Db& db, const std::string& secret);
Status endSession(App& app, Db& db, const std::string& tokenHash);
// Forgets every resolved token. Call after any change to who may use a
// token: ending sessions, revoking tokens, disabling accounts, changing roles.
void invalidateAuthCache(App& app);
// Ends every session of the user except `keepHash` (may be empty).
Status endOtherSessions(App& app, Db& db, const std::string& userId, const std::string& keepHash);
// Revokes every access token of the user (a new password locks out whoever held them).
Status endAccessTokens(App& app, Db& db, const std::string& userId);

}  // namespace notes
