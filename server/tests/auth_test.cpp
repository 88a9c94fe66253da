// Sign-in, registration, verification and password reset against the real server.
#include <chrono>
#include <thread>

#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

// Follows accounts through sign-in, registration, mail links and sessions, and checks status codes
// and error codes as well as effects. Mailed links are read back with mailsTo, and their `token`
// parameter is posted to the endpoint that redeems it. Accounts made with addUser can sign in at
// once, while those made through /auth/register must be verified first, and several tests rely on
// that difference. ShortLinksTest shortens lifetimes to one second to reach expiry, and NoMailTest
// starts the server without mail.
class AuthTest : public ApiTest {};

TEST_F(AuthTest, ConfigReportsRegistrationModeAndMail) {
  Reply r = server().get("/auth/config");
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.json["registration"], "open");
  EXPECT_EQ(r.json["mail_enabled"], true);
  EXPECT_EQ(r.json["site_name"], "");
  // With no single sign-on set up, the key is left out altogether and not sent as null or an empty
  // string.
  EXPECT_FALSE(r.json.contains("sso_url"));
}

TEST_F(AuthTest, SignInRefusalsCarryTheirCodes) {
  ASSERT_EQ(server().addUser("ok@example.com", "right-pw"), 0);
  // Registering without opening the mailed link leaves this account unverified, which the third
  // case below needs.
  ASSERT_EQ(server()
                .post("/auth/register", {{"email", "new@example.com"}, {"password", "secret-9"}})
                .status,
            201);
  std::string admin = server().newUserToken("boss@example.com", true);
  std::string disabledId;
  ASSERT_EQ(server().addUser("off@example.com", "right-pw"), 0);
  // Sign-in refuses a disabled account, so its id has to come from the administrator's list. If it
  // were not found, the ASSERT on the change would stop the test.
  for (auto& u : server().get("/admin/users", admin).json) {
    if (u["email"] == "off@example.com") disabledId = u["id"];
  }
  ASSERT_EQ(server().patch("/admin/users/" + disabledId, {{"status", "disabled"}}, admin).status,
            200);

  // The first two rows must give the same answer, so that an unknown address looks like a wrong
  // password. The states "unverified" and "disabled" are told only to someone who sent the right
  // password.
  struct Case {
    const char* email;
    const char* password;
    int status;
    const char* code;
  } cases[] = {
      {"ok@example.com", "wrong-pw", 401, "invalid_credentials"},
      {"nobody@example.com", "right-pw", 401, "invalid_credentials"},
      {"new@example.com", "secret-9", 403, "email_not_verified"},
      {"off@example.com", "right-pw", 403, "account_disabled"},
      // A wrong password never reveals the account's state.
      {"off@example.com", "wrong-pw", 401, "invalid_credentials"},
  };
  for (const Case& c : cases) {
    Reply r = server().post("/auth/login", {{"email", c.email}, {"password", c.password}});
    EXPECT_EQ(r.status, c.status) << c.email;
    EXPECT_EQ(r.code(), c.code) << c.email;
    // The text for people is only checked to be there; clients go by the code.
    EXPECT_FALSE(r.json["error"].value("message", "").empty());
  }
  Reply good =
      server().post("/auth/login", {{"email", " OK@example.com"}, {"password", "right-pw"}});
  ASSERT_EQ(good.status, 200);
  EXPECT_EQ(good.json["scopes"], json({"read", "write", "usage"}));
  EXPECT_EQ(good.json["user"]["role"], "member");
  // The answer already includes the sign-in that produced it, so the time is set even on a first
  // sign-in.
  EXPECT_NE(good.json["user"]["last_login_at"], nullptr);
}

TEST_F(AuthTest, RepeatedFailuresAreRateLimitedPerAddressAndEmail) {
  ASSERT_EQ(server().addUser("target@example.com", "right-pw"), 0);
  ASSERT_EQ(server().addUser("other@example.com", "right-pw"), 0);
  // All ten failures still answer 401. The eleventh attempt is the first to meet the limit.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(server()
                  .post("/auth/login", {{"email", "target@example.com"}, {"password", "nope!!"}})
                  .status,
              401);
  }
  // Even the right password is refused while limited: that is the point.
  Reply limited =
      server().post("/auth/login", {{"email", "target@example.com"}, {"password", "right-pw"}});
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.code(), "rate_limited");
  // Another account from the same address is not affected.
  EXPECT_EQ(server()
                .post("/auth/login", {{"email", "other@example.com"}, {"password", "right-pw"}})
                .status,
            200);
}

// Each row breaks one rule, so its code can have only one cause. The address "a@b" has an @ but no
// dot in its domain. The passwords lie just outside the limits: 5 characters where 6 are enough,
// and 129.
TEST_F(AuthTest, RegistrationRefusalsCarryTheirCodes) {
  struct Case {
    json body;
    const char* code;
  } cases[] = {
      {{{"email", "not-an-email"}, {"password", "secret-1"}}, "invalid_email"},
      {{{"email", "a@b"}, {"password", "secret-1"}}, "invalid_email"},
      {{{"email", "a@example.com"}, {"password", "12345"}}, "invalid_password"},
      {{{"email", "a@example.com"}, {"password", std::string(129, 'x')}}, "invalid_password"},
  };
  for (const Case& c : cases) {
    Reply r = server().post("/auth/register", c.body);
    EXPECT_EQ(r.status, 400) << c.body.dump();
    EXPECT_EQ(r.code(), c.code) << c.body.dump();
  }
  // Six Chinese characters are six characters, not eighteen bytes.
  EXPECT_EQ(server()
                .post("/auth/register", {{"email", "zh@example.com"}, {"password", "密码密码密码"}})
                .status,
            201);
  // Five characters are 15 bytes in UTF-8, so a check by bytes would wrongly let this one pass.
  EXPECT_EQ(server()
                .post("/auth/register", {{"email", "zh5@example.com"}, {"password", "密码密码密"}})
                .code(),
            "invalid_password");
}

TEST_F(AuthTest, VerificationMailLinkWorksOnce) {
  Reply reg = server().post(
      "/auth/register",
      {{"email", "v@example.com"}, {"password", "secret-1"}, {"display_name", "  Vee  "}});
  ASSERT_EQ(reg.status, 201) << reg.body;
  auto mails = server().mailsTo("v@example.com");
  // Checked before the mail is read, because indexing an empty vector is undefined.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].body.find(server().baseUrl() + "/#/verify?token="), std::string::npos);
  const std::string token = mails[0].param("token");
  ASSERT_FALSE(token.empty());

  EXPECT_EQ(server().post("/auth/verify-email", {{"token", token}}).status, 200);
  // A used link gets the same code as the made-up one below, so the answer does not tell that the
  // token once existed.
  Reply again = server().post("/auth/verify-email", {{"token", token}});
  EXPECT_EQ(again.status, 400);
  EXPECT_EQ(again.code(), "invalid_token");
  EXPECT_EQ(server().post("/auth/verify-email", {{"token", "made-up"}}).code(), "invalid_token");

  Reply login =
      server().post("/auth/login", {{"email", "v@example.com"}, {"password", "secret-1"}});
  ASSERT_EQ(login.status, 200);
  // The spaces around the name given at registration were trimmed.
  EXPECT_EQ(login.json["user"]["display_name"], "Vee");
  EXPECT_EQ(login.json["user"]["email_verified"], true);
}

TEST_F(AuthTest, RegisteringAnExistingEmailRevealsNothingAndMailsTheOwner) {
  ASSERT_EQ(server().addUser("taken@example.com", "secret-1"), 0);
  Reply r =
      server().post("/auth/register", {{"email", "taken@example.com"}, {"password", "other-pw"}});
  // The same 201 as for a new address, so the sender cannot tell that the account exists.
  EXPECT_EQ(r.status, 201);
  // The stored password is unchanged, and the owner hears about the attempt.
  EXPECT_EQ(server()
                .post("/auth/login", {{"email", "taken@example.com"}, {"password", "secret-1"}})
                .status,
            200);
  auto mails = server().mailsTo("taken@example.com");
  ASSERT_EQ(mails.size(), 1u);
  // The mail points to the page for a forgotten password, as the owner already has an account and
  // needs no verification link.
  EXPECT_NE(mails[0].body.find("#/forgot"), std::string::npos);
}

TEST_F(AuthTest, ResendVerificationMailsOnlyUnverifiedAccounts) {
  ASSERT_EQ(server().addUser("done@example.com", "secret-1"), 0);
  ASSERT_EQ(server()
                .post("/auth/register", {{"email", "wait@example.com"}, {"password", "secret-1"}})
                .status,
            201);
  // One verified account, one waiting for verification and one address without an account. All
  // three get the same 202, and the difference shows only in the mailboxes.
  for (const char* email : {"done@example.com", "wait@example.com", "ghost@example.com"}) {
    EXPECT_EQ(server().post("/auth/resend-verification", {{"email", email}}).status, 202) << email;
  }
  EXPECT_EQ(server().mailsTo("done@example.com").size(), 0u);
  // One mail from registering and one from the resend. The other two addresses get none.
  EXPECT_EQ(server().mailsTo("wait@example.com").size(), 2u);
  EXPECT_EQ(server().mailsTo("ghost@example.com").size(), 0u);
}

TEST_F(AuthTest, PasswordResetWorksOnceAndEndsEverySession) {
  ASSERT_EQ(server().addUser("r@example.com", "old-password"), 0);
  const std::string session = server().signIn("r@example.com", "old-password");
  ASSERT_FALSE(session.empty());
  ASSERT_EQ(server().post("/auth/forgot-password", {{"email", "r@example.com"}}).status, 202);
  // An address without an account gets the same 202 as a real one.
  ASSERT_EQ(server().post("/auth/forgot-password", {{"email", "nobody@example.com"}}).status, 202);
  auto mails = server().mailsTo("r@example.com");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].body.find("/#/reset?token="), std::string::npos);
  const std::string token = mails[0].param("token");

  // A refused password leaves the link usable.
  Reply shortPw = server().post("/auth/reset-password", {{"token", token}, {"password", "123"}});
  EXPECT_EQ(shortPw.code(), "invalid_password");
  EXPECT_EQ(server()
                .post("/auth/reset-password", {{"token", token}, {"password", "new-password"}})
                .status,
            200);
  // The successful reset used up the link, so even a valid password is refused now.
  EXPECT_EQ(server()
                .post("/auth/reset-password", {{"token", token}, {"password", "newer-password"}})
                .code(),
            "invalid_token");

  // Unlike a change through /me/password, which keeps the session that sent it, a reset ends this
  // one too. The reset request carries no session that could be spared.
  EXPECT_EQ(server().get("/me", session).status, 401);
  EXPECT_EQ(server()
                .post("/auth/login", {{"email", "r@example.com"}, {"password", "old-password"}})
                .status,
            401);
  EXPECT_FALSE(server().signIn("r@example.com", "new-password").empty());
}

TEST_F(AuthTest, LogoutEndsTheSession) {
  const std::string token = server().newUserToken("out@example.com");
  EXPECT_EQ(server().get("/me", token).status, 200);
  // The session to end is the one sent with the request; there is nothing to put in the body.
  EXPECT_EQ(server().post("/auth/logout", nullptr, token).status, 204);
  Reply after = server().get("/me", token);
  EXPECT_EQ(after.status, 401);
  EXPECT_EQ(after.code(), "unauthorized");
}

// Gives verification links, reset links and sessions a lifetime of one second each. Registration
// stays open because replacing the fixture's arguments would otherwise drop that setting.
class ShortLinksTest : public ApiTest {
 protected:
  std::vector<std::string> serverArgs() const override {
    return {"--registration", "open", "--verify-ttl",  "1",
            "--reset-ttl",    "1",    "--session-ttl", "1"};
  }
};

TEST_F(ShortLinksTest, ExpiredLinksAnswerTokenExpired) {
  ASSERT_EQ(server()
                .post("/auth/register", {{"email", "late@example.com"}, {"password", "secret-1"}})
                .status,
            201);
  // The account is still unverified, yet a reset link is mailed to it.
  ASSERT_EQ(server().post("/auth/forgot-password", {{"email", "late@example.com"}}).status, 202);
  auto mails = server().mailsTo("late@example.com");
  // Oldest first: mails[0] holds the verification link and mails[1] the reset link. The requests
  // below depend on that order.
  ASSERT_EQ(mails.size(), 2u);
  // Both links live one second; waiting past that is the condition under test.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Reply verify = server().post("/auth/verify-email", {{"token", mails[0].param("token")}});
  EXPECT_EQ(verify.status, 400);
  // An expired link has its own code, apart from the "invalid_token" of a used or made-up one.
  EXPECT_EQ(verify.code(), "token_expired");
  Reply reset = server().post("/auth/reset-password",
                              {{"token", mails[1].param("token")}, {"password", "another-pw"}});
  EXPECT_EQ(reset.code(), "token_expired");
}

TEST_F(ShortLinksTest, SessionsEndWhenTheirLifetimeIsOver) {
  const std::string token = server().newUserToken("brief@example.com");
  // Used right away (and so cached), then past its one-second lifetime.
  EXPECT_EQ(server().get("/me", token).status, 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // A session that the server remembers from the first request must still be checked against its
  // end time. If the remembered entry were trusted as it is, this would answer 200.
  EXPECT_EQ(server().get("/me", token).status, 401);
}

// Starts the server with mail turned off and without a registration argument, so the mode reported
// below is the server's default.
class NoMailTest : public ApiTest {
 protected:
  std::vector<std::string> serverArgs() const override { return {}; }
  ServerOptions serverOptions() const override { return {.mail = false}; }
};

TEST_F(NoMailTest, WithoutMailResetIsRefusedAndRegistrationNeedsAnInvite) {
  EXPECT_EQ(server().get("/auth/config").json["mail_enabled"], false);
  EXPECT_EQ(server().get("/auth/config").json["registration"], "invite");
  // Answers 501 where a server with mail answers 202 for any address, since no link could be
  // delivered.
  Reply forgot = server().post("/auth/forgot-password", {{"email", "a@example.com"}});
  EXPECT_EQ(forgot.status, 501);
  EXPECT_EQ(forgot.code(), "mail_disabled");
  // A missing code and a wrong one give the same "invalid_invite".
  Reply reg =
      server().post("/auth/register", {{"email", "a@example.com"}, {"password", "secret-1"}});
  EXPECT_EQ(reg.code(), "invalid_invite");
  Reply bad = server().post(
      "/auth/register",
      {{"email", "a@example.com"}, {"password", "secret-1"}, {"invite_code", "NOPE"}});
  EXPECT_EQ(bad.code(), "invalid_invite");
}

}  // namespace
}  // namespace notes::test
