/*
 * Decides whether a request may go on to its route. The token from the Authorization header is
 * resolved to a user, kept in ctx.auth, and that user is then measured against the route's access
 * level: a scope, a session or an administrator's session.
 */
#include "auth/authorize.h"

#include "auth/sessions.h"

namespace notes {

namespace {

std::string bearerOf(const HttpRequest& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  if (header.size() <= kBearer.size()) return {};
  for (size_t i = 0; i < kBearer.size(); ++i) {
    // The scheme matches in either case, so "bearer abc" yields "abc"; the casts keep tolower()
    // defined for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(header[i])) !=
        std::tolower(static_cast<unsigned char>(kBearer[i]))) {
      return {};
    }
  }
  return header.substr(kBearer.size());
}

Error missingScope(const std::string& scope) {
  return forbidden("insufficient_scope",
                   "This token doesn't have the \"" + scope + "\" scope needed here.");
}

}  // namespace

Status authorize(RequestContext& ctx, Access access) {
  // ctx.auth stays unset on public routes, even when the request carries a token.
  if (access == Access::Public) return {};
  TRY_ASSIGN(ctx.auth, resolveBearer(ctx.app, ctx.db, bearerOf(ctx.req)));
  const AuthUser& user = *ctx.auth;
  switch (access) {
    case Access::Public:
    case Access::Any:
      return {};
    case Access::Read:
      return user.hasScope("read") ? Status() : Status(missingScope("read"));
    case Access::Write:
      return user.hasScope("write") ? Status() : Status(missingScope("write"));
    case Access::Usage:
      return user.hasScope("usage") ? Status() : Status(missingScope("usage"));
    case Access::Session:
      if (!user.viaSession) {
        return forbidden("session_required", "Sign in with your password to do this.");
      }
      return {};
    case Access::Admin:
      // An administrator's access token is refused as well, whatever its scopes.
      if (!user.viaSession || !user.isAdmin()) {
        return forbidden("admin_required", "Only an administrator can do this.");
      }
      return {};
  }
  return {};
}

}  // namespace notes
