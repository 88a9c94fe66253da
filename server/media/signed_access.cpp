/*
 * Decides whether a request may read one stored item, first by its Authorization header and then
 * by the signature in its query.
 */
#include "media/signed_access.h"

#include "core/clock.h"
#include "core/text.h"
#include "http/router.h"

namespace notes::media {

Result<bool> authorizeMediaRead(RequestContext& ctx, const UrlSigner& signer,
                                const UrlSigner::Target& target, std::string_view bad_signature) {
  bool bearer = ctx.req.has_header("Authorization");
  if (bearer) {
    TRY(checkAccess(ctx, Access::Read));
    if (ctx.userId() != target.user_id) return notFound();
  }
  // A signature that is present is checked even after the bearer token passed, so a bad one still
  // fails the request.
  if (auto sig = ctx.query("s")) {
    auto expires = parseInt(ctx.query("e").value_or(""));
    if (!expires || !signer.verify(target, *expires, *sig, nowMs() / 1000))
      return forbidden("invalid_signature", std::string(bad_signature));
  } else if (!bearer) {
    return unauthorized();
  }
  return bearer;
}

}  // namespace notes::media
