// Account recovery and guessing: what a new password ends, how registration answers for known
// and new addresses, and limits that hold under parallel attempts.
#include <atomic>
#include <thread>

#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

// Checks what stays closed after a password change, under mass attempts and for narrow tokens, by
// sending requests to the server the fixture starts for each test. AccountSecurityTest keeps the
// fixture's open registration and adds newToken, which trades a session for an access token.
// InviteModeTest drops that argument, so registering there needs a code. Where a refusal is the
// point, the tests first show the same token or code working or compare two answers, so that the
// refusal has one cause.
class AccountSecurityTest : public ApiTest {
 protected:
  // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
  // function with a result. If the request fails, the caller gets an empty string and the test
  // goes on.
  std::string newToken(const std::string& session, json scopes = {"read", "write"}) {
    Reply r = server().post("/me/tokens", {{"name", "script"}, {"scopes", scopes}}, session);
    EXPECT_EQ(r.status, 201) << r.body;
    return r.json.value("token", "");
  }
};

TEST_F(AccountSecurityTest, ANewPasswordEndsAccessTokens) {
  ASSERT_EQ(server().addUser("own@example.com", "first-pw"), 0);
  const std::string here = server().signIn("own@example.com", "first-pw");
  const std::string token = newToken(here);
  // Without this 200, the 401 after the change could also come from a token that never worked.
  ASSERT_EQ(server().get("/notes", token).status, 200);
  ASSERT_EQ(server()
                .post("/me/password",
                      {{"current_password", "first-pw"}, {"new_password", "second-pw"}}, here)
                .status,
            204);
  EXPECT_EQ(server().get("/notes", token).status, 401) << "changing the password";
  // The ended token is gone from the list too, not just refused.
  EXPECT_EQ(server().get("/me/tokens", here).json.size(), 0u);
  EXPECT_EQ(server().get("/me", here).status, 200) << "this device stays signed in";

  // The same through a reset, as account recovery after a break-in would go.
  const std::string later = newToken(here);
  ASSERT_EQ(server().get("/notes", later).status, 200);
  ASSERT_EQ(server().post("/auth/forgot-password", {{"email", "own@example.com"}}).status, 202);
  // addUser sends no mail, so the newest mail is the reset mail asked for just above.
  const std::string link = server().mailsTo("own@example.com").back().param("token");
  ASSERT_EQ(
      server().post("/auth/reset-password", {{"token", link}, {"password", "third-pw"}}).status,
      200);
  EXPECT_EQ(server().get("/notes", later).status, 401) << "resetting the password";
}

// The limit must count an attempt before its answer is known. If 60 requests could all check the
// count first and add to it later, more than 10 would get through to the password check.
TEST_F(AccountSecurityTest, ParallelWrongSignInsStopAtTheLimit) {
  ASSERT_EQ(server().addUser("target@example.com", "right-pw"), 0);
  std::atomic<int> tried{0}, limited{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 60; ++i) {
    threads.emplace_back([&] {
      int status =
          server()
              .post("/auth/login", {{"email", "target@example.com"}, {"password", "wrong-pw"}})
              .status;
      if (status == 401) ++tried;
      if (status == 429) ++limited;
    });
  }
  // The counts are final only once all threads have ended.
  for (auto& t : threads) t.join();
  // 10 answers of 401 and 50 of 429 make up all 60 requests, so no other status came back.
  EXPECT_EQ(tried.load(), 10);
  EXPECT_EQ(limited.load(), 50);
}

TEST_F(AccountSecurityTest, RegistrationsPerAddressAreLimited) {
  int created = 0;
  Reply last;
  // Status 0 stands for "nothing sent yet" and lets the first round start. The loop ends at the
  // first refusal: i = 0 to 19 create accounts, i = 20 gets the 429, and 25 is just an upper
  // bound.
  for (int i = 0; i < 25 && (last.status == 0 || last.status == 201); ++i) {
    last = server().post("/auth/register", {{"email", "r" + std::to_string(i) + "@example.com"},
                                            {"password", "secret-1"}});
    if (last.status == 201) ++created;
  }
  EXPECT_EQ(created, 20);
  EXPECT_EQ(last.status, 429);
  EXPECT_EQ(last.code(), "rate_limited");
}

// A token with `write` but not `read` changes notes blind: no answer of a change carries their
// text, not a conflict's `current`, not a change of nothing.
TEST_F(AccountSecurityTest, AWriteOnlyTokenNeverReadsANoteThroughItsChanges) {
  const std::string session = server().newUserToken("blind@example.com");
  const std::string writeOnly = newToken(session, {"write"});
  const std::string readWrite = newToken(session, {"read", "write"});
  Reply made =
      server().post("/notes", {{"title", "Secret"}, {"body_md", "the secret text"}}, session);
  // The note starts at version 1 and the session's edit makes it 2. That leaves version 1 stale
  // for the conflicts below and 2 as the current one.
  const std::string path = "/notes/" + made.json["id"].get<std::string>();
  ASSERT_EQ(
      server().patch(path, {{"body_md", "the secret text v2"}, {"version", 1}}, session).status,
      200);

  // Searches the raw body, so the note's text would be found under any key, not just `body_md`.
  auto leaks = [](const Reply& r) { return r.body.find("secret") != std::string::npos; };
  Reply stale = server().patch(path, {{"tags", {"x"}}, {"version", 1}}, writeOnly);
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.code(), "version_conflict");
  EXPECT_FALSE(stale.json.contains("current"));
  EXPECT_FALSE(leaks(stale)) << stale.body;
  // A change with no fields succeeds and keeps version 2, which the tag change below then builds
  // on to reach 3.
  Reply empty = server().patch(path, {{"version", 2}}, writeOnly);
  EXPECT_EQ(empty.status, 200);
  EXPECT_EQ(empty.json["version"], 2);
  EXPECT_FALSE(leaks(empty)) << empty.body;
  Reply tagged = server().patch(path, {{"tags", {"x"}}, {"version", 2}}, writeOnly);
  EXPECT_EQ(tagged.status, 200);
  EXPECT_EQ(tagged.json["version"], 3);
  EXPECT_FALSE(leaks(tagged)) << tagged.body;
  Reply moved = server().post(path + "/move", {{"space_id", nullptr}, {"version", 3}}, writeOnly);
  EXPECT_EQ(moved.status, 200);
  EXPECT_FALSE(leaks(moved)) << moved.body;

  // With `read` as well the conflict carries the note, as the editor needs.
  Reply readable = server().patch(path, {{"tags", {"y"}}, {"version", 1}}, readWrite);
  EXPECT_EQ(readable.status, 409);
  EXPECT_EQ(readable.json["current"]["body_md"], "the secret text v2");
}

class InviteModeTest : public ApiTest {
 protected:
  // An empty list replaces the fixture's "--registration open".
  std::vector<std::string> serverArgs() const override { return {}; }  // invite mode
};

TEST_F(InviteModeTest, KnownAndNewAddressesAnswerAlike) {
  const std::string admin = server().newUserToken("root@example.com", true);
  ASSERT_EQ(server().addUser("known@example.com", "secret-1"), 0);
  auto reg = [&](const std::string& email, const std::string& code) {
    return server().post("/auth/register",
                         {{"email", email}, {"password", "secret-1"}, {"invite_code", code}});
  };
  // A missing and a wrong code are both tried, since either could be checked after the address and
  // so tell the two apart.
  for (const char* code : {"", "NOPE"}) {
    Reply known = reg("known@example.com", code), fresh = reg("fresh@example.com", code);
    EXPECT_EQ(known.status, 400) << code;
    EXPECT_EQ(known.code(), "invalid_invite") << code;
    EXPECT_EQ(known.body, fresh.body) << code;
  }
  // A good code: both answer 201 alike, and each uses the code up the same way.
  Reply made = server().post("/admin/invites", {{"max_uses", 2}, {"expires_in_days", 1}}, admin);
  const std::string code = made.json["code"];
  Reply known = reg("known@example.com", code);
  EXPECT_EQ(known.status, 201);
  EXPECT_EQ(server().get("/admin/invites", admin).json[0]["used_count"], 1);
  Reply fresh = reg("fresh@example.com", code);
  EXPECT_EQ(fresh.status, 201);
  // Sizes are compared here, not text. Both addresses have 17 characters, so an address in the
  // answer could not make the sizes differ.
  EXPECT_EQ(known.body.size(), fresh.body.size());
  EXPECT_EQ(known.json["mail_sent"], fresh.json["mail_sent"]);
  EXPECT_EQ(server().get("/admin/invites", admin).json[0]["status"], "used_up");
}

}  // namespace
}  // namespace notes::test
