#pragma once
// One-time links sent by mail: e-mail verification and password reset. Only
// the SHA-256 of a token is stored; each works once and until it expires.

#include <string>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"

namespace notes {

enum class MailPurpose { Verify, Reset };

// Creates a token and mails its link (<public-url>/#/verify?token=… or
// #/reset?token=…) to the user.
Status sendMailLink(App& app, Db& db, const std::string& userId, const std::string& email,
                    MailPurpose purpose);

// Marks the token used and answers its user id. 400 `invalid_token` for an
// unknown or used token, 400 `token_expired` for an expired one.
Result<std::string> consumeMailToken(Db& db, const std::string& token, MailPurpose purpose);
// As consumeMailToken() without using it up.
Result<std::string> peekMailToken(Db& db, const std::string& token, MailPurpose purpose);

}  // namespace notes
