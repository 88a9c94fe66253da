// Public account routes: sign-in settings, sign-in and -out, registration,
// e-mail verification and password reset.
#include <mutex>

#include "auth/accounts.h"
#include "auth/auth_cache.h"
#include "auth/authorize.h"
#include "auth/invites.h"
#include "auth/mail_tokens.h"
#include "auth/sessions.h"
#include "auth/site_settings.h"
#include "core/clock.h"
#include "core/crypto.h"
#include "core/json_util.h"
#include "core/text.h"
#include "http/router.h"
#include "routes.h"

namespace notes {

namespace {

// Failed sign-ins allowed per address and e-mail, and per address over all
// e-mails, within the window. Successful sign-ins do not count.
constexpr int kLoginFailuresPerEmail = 10;
constexpr int kLoginFailuresPerAddress = 100;
constexpr int64_t kLoginWindowMs = 15 * 60 * 1000;
// Mails asked for per address and e-mail (verification, reset) within the window.
constexpr int kMailsPerEmail = 10;
constexpr int64_t kMailWindowMs = 10 * 60 * 1000;
// Registrations per address within the window, whether or not the e-mail was new.
constexpr int kRegistrationsPerAddress = 20;
constexpr int64_t kRegistrationWindowMs = 60 * 60 * 1000;

Error rateLimited() {
  return Error{429, "rate_limited", "Too many attempts. Please try again later."};
}
Error wrongCredentials() {
  return Error{401, "invalid_credentials", "Incorrect email or password."};
}

// Verifying against a fixed hash when the e-mail is unknown keeps the time of
// a failed sign-in the same whether or not the account exists.
const std::string& dummyHash() {
  static std::once_flag once;
  static std::string hash;
  std::call_once(once, [] { hash = hashPassword(base64Url(randomBytes(16))); });
  return hash;
}

bool rateAllowsMail(RequestContext& ctx, const std::string& email) {
  const std::string key = "mail:" + ctx.clientIp() + "|" + email;
  if (!ctx.app.limiter.allowed(key, kMailsPerEmail, kMailWindowMs)) return false;
  ctx.app.limiter.record(key);
  return true;
}

// The id of the account matching `sql` (one parameter: the e-mail), if any.
Result<std::optional<std::string>> findUserId(Db& db, const char* sql, const std::string& email) {
  auto st = db.query(sql, email);
  if (st.next()) return std::optional<std::string>(st.text(0));
  if (st.failed()) return st.error();
  return std::optional<std::string>();
}

Answer accepted() { return Answer{202, {{"ok", true}}, false}; }

Result<Answer> authConfig(RequestContext& ctx) {
  TRY_ASSIGN(auto mode, registrationMode(ctx.app, ctx.db));
  TRY_ASSIGN(auto name, siteName(ctx.db));
  return ok(
      {{"registration", mode}, {"site_name", name}, {"mail_enabled", ctx.app.mailer.enabled()}});
}

Result<Answer> login(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto emailIn, optionalString(body, "email"));
  TRY_ASSIGN(auto passwordIn, optionalString(body, "password"));
  const std::string email = normalizeEmail(emailIn.value_or(""));
  const std::string password = passwordIn.value_or("");
  const std::string perEmail = "login:" + ctx.clientIp() + "|" + email;
  const std::string perAddress = "login:" + ctx.clientIp();
  auto& limiter = ctx.app.limiter;
  // Every attempt is counted before the slow hash and taken back if it succeeds, so parallel
  // wrong guesses cannot all pass the check first.
  if (!limiter.tryRecord(perEmail, kLoginFailuresPerEmail, kLoginWindowMs)) return rateLimited();
  if (!limiter.tryRecord(perAddress, kLoginFailuresPerAddress, kLoginWindowMs)) {
    limiter.unrecord(perEmail);
    return rateLimited();
  }
  std::string id, hash, role, status;
  bool verified = false;
  {
    auto st = ctx.db.query(
        "SELECT id, password_hash, role, status, email_verified_at FROM users WHERE email = ?1",
        email);
    if (st.next()) {
      id = st.text(0);
      hash = st.text(1);
      role = st.text(2);
      status = st.text(3);
      verified = !st.isNull(4);
    } else if (st.failed()) {
      return st.error();
    }
  }
  const bool match =
      id.empty() ? (verifyPassword(dummyHash(), password), false) : verifyPassword(hash, password);
  if (!match) return wrongCredentials();
  limiter.clear(perEmail);
  limiter.unrecord(perAddress);
  if (status != "active") {
    return forbidden("account_disabled", "This account has been disabled by an administrator.");
  }
  if (!verified) {
    return forbidden(
        "email_not_verified",
        "Your email isn't verified yet. Open the link in the verification email first.");
  }
  TRY(ctx.db.run("UPDATE users SET last_login_at = ?1 WHERE id = ?2", nowMs(), id));
  TRY_ASSIGN(auto token, createSession(ctx.db, id, ctx.app.config.sessionTtlSeconds));
  TRY_ASSIGN(auto user, userJson(ctx.app, ctx.db, id, false));
  return ok({{"token", token}, {"scopes", sessionScopes(role)}, {"user", user}});
}

Result<Answer> logout(RequestContext& ctx) {
  if (ctx.user().viaSession) TRY(endSession(ctx.app, ctx.db, ctx.user().sessionHash));
  return noContent();
}

// For an address that already has an account, registering again reveals
// nothing to the caller; the owner gets a mail instead (a new verification
// link while unverified, else a notice pointing to password reset).
Status notifyExisting(RequestContext& ctx, const std::string& email) {
  if (!ctx.app.mailer.enabled()) return {};
  TRY_ASSIGN(
      auto unverified,
      findUserId(ctx.db, "SELECT id FROM users WHERE email = ?1 AND email_verified_at IS NULL",
                 email));
  if (unverified) return sendMailLink(ctx.app, ctx.db, *unverified, email, MailPurpose::Verify);
  const std::string link = ctx.app.config.publicUrl + "/#/forgot";
  return ctx.app.mailer.send(Mail{
      email, "你已经有账号了 / You already have an account",
      "有人用这个邮箱注册，但它已经有账号了。如果忘记了密码，可以在这里重置：\n" + link +
          "\n\nSomeone tried to sign up with this email, but it already has an account. If you "
          "forgot your password, reset it here:\n" +
          link + "\n"});
}

Result<Answer> registerAccount(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto emailIn, optionalString(body, "email"));
  TRY_ASSIGN(auto passwordIn, optionalString(body, "password"));
  TRY_ASSIGN(auto inviteIn, optionalString(body, "invite_code"));
  TRY_ASSIGN(auto nameIn, optionalString(body, "display_name"));
  TRY_ASSIGN(auto mode, registrationMode(ctx.app, ctx.db));
  if (mode == "closed")
    return forbidden("registration_closed", "Registration is currently closed.");
  const std::string email = normalizeEmail(emailIn.value_or(""));
  TRY(checkEmail(email));
  const std::string password = passwordIn.value_or("");
  TRY(checkPassword(password));
  std::string code = asciiUpper(trim(inviteIn.value_or("")));
  std::string name = trim(nameIn.value_or(""));
  if (codePointCount(name) > 40) name = std::string(prefixCodePoints(name, 40));
  if (mode == "invite" && code.empty()) {
    return badRequest("invalid_invite", "This invite code is invalid, used up, or expired.");
  }
  if (!ctx.app.limiter.tryRecord("register:" + ctx.clientIp(), kRegistrationsPerAddress,
                                 kRegistrationWindowMs))
    return rateLimited();
  if (!rateAllowsMail(ctx, email)) return rateLimited();

  // Hashing is slow on purpose; do it before taking the write lock.
  const std::string hash = hashPassword(password);
  std::string userId;
  {
    TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
    TRY_ASSIGN(auto existing, findUserId(ctx.db, "SELECT id FROM users WHERE email = ?1", email));
    // In invite mode the code decides first and is used up alike for a known address, so neither
    // the answer nor the code's remaining uses tell whether the address has an account.
    if (mode == "invite") TRY(useInvite(ctx.db, code, email));
    if (existing) {
      TRY(tx.commit());
      TRY(notifyExisting(ctx, email));
      return Answer{201, {{"email", email}, {"mail_sent", ctx.app.mailer.enabled()}}, false};
    }
    // In open mode a code is optional; a bad one is ignored.
    if (mode != "invite" && !code.empty()) (void)useInvite(ctx.db, code, email);
    TRY_ASSIGN(userId, createUser(ctx.db, NewUser{email, name, hash, "member", false}));
    TRY(tx.commit());
  }
  if (ctx.app.mailer.enabled()) {
    TRY(sendMailLink(ctx.app, ctx.db, userId, email, MailPurpose::Verify));
  }
  return Answer{201, {{"email", email}, {"mail_sent", ctx.app.mailer.enabled()}}, false};
}

Result<Answer> verifyEmail(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto token, optionalString(body, "token"));
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  TRY_ASSIGN(auto userId, consumeMailToken(ctx.db, token.value_or(""), MailPurpose::Verify));
  TRY(ctx.db.run(
      "UPDATE users SET email_verified_at = ?1 WHERE id = ?2 AND email_verified_at IS NULL",
      nowMs(), userId));
  TRY(tx.commit());
  return ok({{"ok", true}});
}

Result<Answer> resendVerification(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto emailIn, optionalString(body, "email"));
  if (!ctx.app.mailer.enabled())
    return Error{501, "mail_disabled", "Email isn't set up on this site."};
  const std::string email = normalizeEmail(emailIn.value_or(""));
  TRY(checkEmail(email));
  if (!rateAllowsMail(ctx, email)) return rateLimited();
  TRY_ASSIGN(auto id, findUserId(ctx.db,
                                 "SELECT id FROM users WHERE email = ?1 AND email_verified_at IS "
                                 "NULL AND status = 'active'",
                                 email));
  if (id) TRY(sendMailLink(ctx.app, ctx.db, *id, email, MailPurpose::Verify));
  // The same answer whether or not the address has an account to verify.
  return accepted();
}

Result<Answer> forgotPassword(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto emailIn, optionalString(body, "email"));
  if (!ctx.app.mailer.enabled()) {
    return Error{501, "mail_disabled",
                 "Email isn't set up on this site, so password reset is unavailable."};
  }
  const std::string email = normalizeEmail(emailIn.value_or(""));
  TRY(checkEmail(email));
  if (!rateAllowsMail(ctx, email)) return rateLimited();
  TRY_ASSIGN(
      auto id,
      findUserId(ctx.db, "SELECT id FROM users WHERE email = ?1 AND status = 'active'", email));
  if (id) TRY(sendMailLink(ctx.app, ctx.db, *id, email, MailPurpose::Reset));
  return accepted();
}

Result<Answer> resetPassword(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto token, optionalString(body, "token"));
  TRY_ASSIGN(auto passwordIn, optionalString(body, "password"));
  const std::string password = passwordIn.value_or("");
  // A bad link is reported before the password rule, and a refused password
  // leaves the link usable.
  TRY(peekMailToken(ctx.db, token.value_or(""), MailPurpose::Reset));
  TRY(checkPassword(password));
  const std::string hash = hashPassword(password);
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  TRY_ASSIGN(auto userId, consumeMailToken(ctx.db, token.value_or(""), MailPurpose::Reset));
  const int64_t now = nowMs();
  TRY(
      ctx.db.run("UPDATE users SET password_hash = ?1, email_verified_at = "
                 "coalesce(email_verified_at, ?2) WHERE id = ?3",
                 hash, now, userId));
  // Every older reset link dies with this one, and every session ends.
  TRY(
      ctx.db.run("UPDATE mail_tokens SET used_at = ?1 WHERE user_id = ?2 AND purpose = 'reset' "
                 "AND used_at IS NULL",
                 now, userId));
  TRY(endOtherSessions(ctx.app, ctx.db, userId, ""));
  TRY(endAccessTokens(ctx.app, ctx.db, userId));
  TRY(tx.commit());
  invalidateAuthCache(ctx.app);  // again: a lookup may have run before the commit
  return ok({{"ok", true}});
}

}  // namespace

static void registerAuthRoutes(Router& router) {
  router.app().hooks.authorize = authorize;
  router.app().features.emplace<AuthCache>();
  router.get("/auth/config", Access::Public, authConfig);
  router.post("/auth/login", Access::Public, login);
  router.post("/auth/logout", Access::Any, logout);
  router.post("/auth/register", Access::Public, registerAccount);
  router.post("/auth/verify-email", Access::Public, verifyEmail);
  router.post("/auth/resend-verification", Access::Public, resendVerification);
  router.post("/auth/forgot-password", Access::Public, forgotPassword);
  router.post("/auth/reset-password", Access::Public, resetPassword);
}

const RouteRegistrar kRoutes{{"auth", registerAuthRoutes}};

}  // namespace notes
