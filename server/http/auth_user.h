#pragma once
// Who is calling: the account behind the bearer token and what the token may do.

#include <algorithm>
#include <string>
#include <vector>

namespace notes {

struct AuthUser {
  std::string id;
  std::string email;
  std::string displayName;
  std::string role;  // "admin" or "member"
  std::vector<std::string> scopes;
  bool viaSession = false;  // a sign-in session rather than an access token
  std::string sessionHash;  // digest of the session token, when viaSession
  std::string tokenId;      // the access token's id, otherwise

  bool hasScope(const std::string& scope) const {
    return std::find(scopes.begin(), scopes.end(), scope) != scopes.end();
  }
  bool isAdmin() const { return role == "admin" && hasScope("admin"); }
};

}  // namespace notes
