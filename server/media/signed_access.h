#pragma once

#include <string_view>

#include "core/result.h"
#include "http/request_context.h"
#include "media/url_signer.h"

namespace notes::media {

// Who may fetch a stored item: its owner with the bearer token, or anyone holding a signed
// address for exactly this item, owner and variant. A caller who identifies themselves only ever
// gets their own items, signature or not (404 for someone else's). A bad or expired signature is
// 403 `invalid_signature` with the message `bad_signature`, neither credential 401. Answers
// whether the bearer token was used (such answers must not be cached).
Result<bool> authorizeMediaRead(RequestContext& ctx, const UrlSigner& signer,
                                const UrlSigner::Target& target, std::string_view bad_signature);

}  // namespace notes::media
