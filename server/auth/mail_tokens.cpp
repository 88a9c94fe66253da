/*
 * Issues and redeems the tokens behind mailed links. sendMailLink() stores a token's digest with
 * its purpose and expiry, then mails the token itself. When the link comes back,
 * consumeMailToken() and peekMailToken() both go through lookup(), which hashes the token again to
 * find the row; they differ only in whether the row is marked used.
 */
#include "auth/mail_tokens.h"

#include "core/clock.h"
#include "core/crypto.h"

namespace notes {

namespace {

// These words are stored in the purpose column, and the password reset route matches 'reset' in
// its own SQL, so they must stay in step.
const char* purposeText(MailPurpose p) { return p == MailPurpose::Verify ? "verify" : "reset"; }

Mail composeMail(App& app, const std::string& email, MailPurpose purpose,
                 const std::string& token) {
  const std::string base = app.config.publicUrl + "/#/";
  if (purpose == MailPurpose::Verify) {
    const std::string link = base + "verify?token=" + token;
    return Mail{email, "验证你的邮箱 / Verify your email",
                "请打开下面的链接验证你的邮箱，链接 24 小时内有效：\n" + link +
                    "\n\nOpen this link to verify your email. It's valid for 24 hours:\n" + link +
                    "\n\n如果不是你本人注册，请忽略这封邮件。\n"
                    "If you didn't sign up, ignore this email.\n"};
  }
  const std::string link = base + "reset?token=" + token;
  return Mail{email, "重置密码 / Reset your password",
              "请打开下面的链接设置新密码，链接 30 分钟内有效，只能使用一次：\n" + link +
                  "\n\nOpen this link to set a new password. It's valid for 30 minutes and works "
                  "only once:\n" +
                  link +
                  "\n\n如果不是你本人操作，请忽略这封邮件，密码不会改变。\n"
                  "If you didn't ask for this, ignore this email; your password stays the same.\n"};
}

Result<std::string> lookup(Db& db, const std::string& token, MailPurpose purpose, bool consume) {
  if (token.empty())
    return badRequest("invalid_token", "This link is invalid or has already been used.");
  const std::string digest = sha256Hex(token);
  // The purpose is part of the match, so a verification token presented as a reset token is simply
  // not found.
  auto st = db.query(
      "SELECT user_id, expires_at, used_at, token_hash FROM mail_tokens "
      "WHERE token_hash = ?1 AND purpose = ?2",
      digest, purposeText(purpose));
  if (!st.next()) {
    if (st.failed()) return st.error();
    return badRequest("invalid_token", "This link is invalid or has already been used.");
  }
  // Tested before the expiry, so a link that is both used and expired answers `invalid_token`.
  if (!st.isNull(2) || !constantTimeEquals(st.text(3), digest)) {
    return badRequest("invalid_token", "This link is invalid or has already been used.");
  }
  const int64_t now = nowMs();
  // The expiry moment itself is already too late: with expires_at 5000, a token passes at 4999 and
  // fails at 5000.
  if (st.i64(1) <= now) return badRequest("token_expired", "This link has expired.");
  std::string userId = st.text(0);
  if (consume) {
    // The used_at condition makes a second, concurrent use find nothing to change.
    TRY_ASSIGN(auto changed, db.run("UPDATE mail_tokens SET used_at = ?1 WHERE token_hash = ?2 AND "
                                    "used_at IS NULL",
                                    now, digest));
    if (changed == 0) {
      return badRequest("invalid_token", "This link is invalid or has already been used.");
    }
  }
  return userId;
}

}  // namespace

Status sendMailLink(App& app, Db& db, const std::string& userId, const std::string& email,
                    MailPurpose purpose) {
  // Checked first so that no token row is written when no mail can go out.
  if (!app.mailer.enabled()) {
    return Error{501, "mail_disabled", "Email isn't set up on this site."};
  }
  const std::string token = base64Url(randomBytes(32));
  const int64_t now = nowMs();
  const int64_t ttl =
      purpose == MailPurpose::Verify ? app.config.verifyTtlSeconds : app.config.resetTtlSeconds;
  // The row goes in before the mail, so the link works as soon as it arrives. The lifetime is in
  // seconds and the clock in milliseconds: 1800 seconds add 1,800,000.
  TRY(
      db.run("INSERT INTO mail_tokens (token_hash, user_id, purpose, created_at, expires_at) "
             "VALUES (?1, ?2, ?3, ?4, ?5)",
             sha256Hex(token), userId, purposeText(purpose), now, now + ttl * 1000));
  return app.mailer.send(composeMail(app, email, purpose, token));
}

Result<std::string> consumeMailToken(Db& db, const std::string& token, MailPurpose purpose) {
  return lookup(db, token, purpose, true);
}

Result<std::string> peekMailToken(Db& db, const std::string& token, MailPurpose purpose) {
  return lookup(db, token, purpose, false);
}

}  // namespace notes
