// The signed-in user's own endpoints and access tokens with their scopes.
#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

// Exercises the /me endpoints with two kinds of credentials: the session from a sign-in, and
// access tokens created through that session. Profile and password tests use sessions alone. The
// token tests create tokens with a session, use them on /notes and then check with the session
// what the server recorded. The scope test runs a table of requests to show that a token's scopes
// limit it even when its owner is an administrator.
class AccountTest : public ApiTest {};

TEST_F(AccountTest, DisplayNameAndStorage) {
  const std::string token = server().newUserToken("me@example.com");
  Reply me = server().get("/me", token);
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.json["email"], "me@example.com");
  EXPECT_EQ(me.json["status"], "active");
  // Spaces around the name are trimmed before it is stored.
  Reply renamed = server().patch("/me", {{"display_name", "  小明 "}}, token);
  ASSERT_EQ(renamed.status, 200);
  EXPECT_EQ(renamed.json["display_name"], "小明");
  // The limit counts characters, not bytes: 50 Chinese ones fit, 51 do not.
  std::string fifty;
  // Each of these characters takes three bytes in UTF-8, so the 50 make 150 bytes. One more letter
  // gives 51 characters and is refused.
  for (int i = 0; i < 50; ++i) fifty += "名";
  EXPECT_EQ(server().patch("/me", {{"display_name", fifty}}, token).status, 200);
  EXPECT_EQ(server().patch("/me", {{"display_name", fifty + "x"}}, token).status, 400);
  // The refused name must not have replaced the stored one.
  EXPECT_EQ(server().get("/me", token).json["display_name"], fifty);
  Reply storage = server().get("/me/storage", token);
  ASSERT_EQ(storage.status, 200);
  EXPECT_EQ(storage.json["used_bytes"], 0);
  EXPECT_GT(storage.json["quota_bytes"].get<int64_t>(), 0);
}

TEST_F(AccountTest, PasswordChangeKeepsThisSessionAndEndsTheOthers) {
  ASSERT_EQ(server().addUser("pw@example.com", "first-pw"), 0);
  const std::string here = server().signIn("pw@example.com", "first-pw");
  const std::string elsewhere = server().signIn("pw@example.com", "first-pw");
  // Both refusals come before the real change: a wrong current password and a new one that is too
  // short have their own codes, and neither may use up or alter "first-pw", which the third
  // request still needs.
  EXPECT_EQ(server()
                .post("/me/password",
                      {{"current_password", "nope-nope"}, {"new_password", "second-pw"}}, here)
                .code(),
            "wrong_password");
  EXPECT_EQ(
      server()
          .post("/me/password", {{"current_password", "first-pw"}, {"new_password", "short"}}, here)
          .code(),
      "invalid_password");
  ASSERT_EQ(server()
                .post("/me/password",
                      {{"current_password", "first-pw"}, {"new_password", "second-pw"}}, here)
                .status,
            204);
  EXPECT_EQ(server().get("/me", here).status, 200);
  // Both sessions came from the same kind of sign-in; the one that sent the change is kept.
  EXPECT_EQ(server().get("/me", elsewhere).status, 401);
  EXPECT_FALSE(server().signIn("pw@example.com", "second-pw").empty());
}

TEST_F(AccountTest, TokensAreShownOnceAndStoredInScopeOrder) {
  const std::string session = server().newUserToken("t@example.com");
  Reply made =
      server().post("/me/tokens", {{"name", " CLI "}, {"scopes", {"write", "read"}}}, session);
  ASSERT_EQ(made.status, 201) << made.body;
  EXPECT_EQ(made.json["name"], "CLI");
  EXPECT_EQ(made.json["scopes"], json({"read", "write"}));
  const std::string secret = made.json["token"];
  // Must be checked before the token is used, because the request to /notes below is what sets the
  // time.
  EXPECT_EQ(made.json["last_used_at"], nullptr);

  EXPECT_EQ(server().get("/notes", secret).status, 200);
  Reply list = server().get("/me/tokens", session);
  ASSERT_EQ(list.status, 200);
  ASSERT_EQ(list.json.size(), 1u);
  EXPECT_FALSE(list.json[0].contains("token"));
  EXPECT_NE(list.json[0]["last_used_at"], nullptr);
  // Looks through the whole answer, so the secret may not turn up under another key either.
  EXPECT_EQ(list.body.find(secret), std::string::npos);

  // An empty list, an unknown scope next to a valid one, wrong case, and a plain string where a
  // list is expected. One bad scope refuses the whole request; it is not dropped.
  for (const json& scopes :
       {json::array(), json({"read", "admin"}), json({"READ"}), json("read")}) {
    Reply bad = server().post("/me/tokens", {{"name", "x"}, {"scopes", scopes}}, session);
    EXPECT_EQ(bad.code(), "invalid_scope") << scopes.dump();
  }

  ASSERT_EQ(server().del("/me/tokens/" + made.json["id"].get<std::string>(), session).status, 204);
  EXPECT_EQ(server().get("/notes", secret).status, 401);
  // Deleting it twice answers 404, as the token is already gone.
  EXPECT_EQ(server().del("/me/tokens/" + made.json["id"].get<std::string>(), session).status, 404);
}

TEST_F(AccountTest, AtMostFiftyTokens) {
  const std::string session = server().newUserToken("many@example.com");
  for (int i = 0; i < 50; ++i) {
    // ASSERT stops at the first failure, since the check of the 51st token means nothing unless 50
    // exist.
    ASSERT_EQ(
        server()
            .post("/me/tokens", {{"name", "t" + std::to_string(i)}, {"scopes", {"read"}}}, session)
            .status,
        201);
  }
  Reply over = server().post("/me/tokens", {{"name", "one more"}, {"scopes", {"read"}}}, session);
  EXPECT_EQ(over.status, 400);
  EXPECT_EQ(over.code(), "too_many_tokens");
}

TEST_F(AccountTest, ScopesLimitWhatATokenMayDo) {
  // The account is an administrator on purpose. A token's 403 on /admin/users then comes from the
  // token and not from the role, as the session's 200 on the same path confirms.
  const std::string session = server().newUserToken("admin@example.com", true);
  auto tokenWith = [&](json scopes) {
    return server()
        .post("/me/tokens", {{"name", "t"}, {"scopes", scopes}}, session)
        .json["token"]
        .get<std::string>();
  };
  const std::string readOnly = tokenWith({"read"});
  const std::string writeOnly = tokenWith({"write"});
  // Holds the same three scopes a sign-in reports, so its refusals below cannot be put down to a
  // missing scope.
  const std::string all = tokenWith({"read", "usage", "write"});
  struct Case {
    const char* what;
    const std::string* token;
    const char* method;
    const char* path;
    int status;
  } cases[] = {
      {"read lists", &readOnly, "GET", "/notes", 200},
      {"read cannot create", &readOnly, "POST", "/notes", 403},
      {"read cannot share", &readOnly, "POST", "/share", 403},
      {"write cannot list", &writeOnly, "GET", "/notes", 403},
      {"write creates", &writeOnly, "POST", "/notes", 201},
      {"tokens never manage tokens", &all, "GET", "/me/tokens", 403},
      {"tokens never change passwords", &all, "POST", "/me/password", 403},
      {"tokens are never administrators", &all, "GET", "/admin/users", 403},
      {"the session is", &session, "GET", "/admin/users", 200},
  };
  for (const Case& c : cases) {
    // One body serves all POST cases: `body_md` for notes and `text` for sharing. It has no
    // password fields, yet /me/password must still answer 403 for the token.
    Reply r = server().send(c.method, c.path,
                            std::string(c.method) == "GET" ? "" : R"({"body_md":"x","text":"x"})",
                            *c.token);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
  }
  // An unknown or empty token is 401, unlike the 403 for a known token without the right scope.
  EXPECT_EQ(server().get("/notes", "pat_forged").status, 401);
  EXPECT_EQ(server().get("/notes", "").status, 401);
}

}  // namespace
}  // namespace notes::test
