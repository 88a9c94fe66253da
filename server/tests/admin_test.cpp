// Administration: invites, user accounts and site settings.
#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

// Drives the /admin endpoints as an administrator and checks the effects from the other side, by
// registering, signing in or using a member's session. The server starts in invite mode, so
// registration needs a code until a test changes the setting. The tests create accounts through
// the harness, look up their ids with userId where a path needs one, and then send changes. Later
// steps often depend on earlier ones, such as a second administrator being in place before the
// first steps down.
class AdminTest : public ApiTest {
 protected:
  std::vector<std::string> serverArgs() const override { return {}; }  // invite mode

  // Finds the id by email in the administrator's user list. An unknown email gives an empty
  // string, which would turn the later path into "/admin/users/" and fail there.
  std::string userId(const std::string& admin, const std::string& email) {
    for (auto& u : server().get("/admin/users", admin).json) {
      if (u["email"] == email) return u["id"];
    }
    return {};
  }
};

TEST_F(AdminTest, InvitesAdmitUpToTheirUsesAndCanBeRevoked) {
  const std::string admin = server().newUserToken("root@example.com", true);
  Reply made = server().post("/admin/invites",
                             {{"max_uses", 1}, {"expires_in_days", 7}, {"note", "for Li"}}, admin);
  ASSERT_EQ(made.status, 201) << made.body;
  const std::string code = made.json["code"];
  EXPECT_EQ(code.size(), 12u);
  EXPECT_EQ(made.json["status"], "active");
  EXPECT_EQ(made.json["invite_url"], server().baseUrl() + "/#/register?invite=" + code);

  // Codes are accepted in any case, as typed from the link.
  std::string lower = code;
  // std::tolower is undefined for negative values, and char may be signed, hence the cast to
  // unsigned char first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_EQ(
      server()
          .post("/auth/register",
                {{"email", "li@example.com"}, {"password", "secret-1"}, {"invite_code", lower}})
          .status,
      201);
  // The original spelling is refused as well, since the lower-case registration used up the single
  // use of the same code.
  EXPECT_EQ(
      server()
          .post("/auth/register",
                {{"email", "wang@example.com"}, {"password", "secret-1"}, {"invite_code", code}})
          .code(),
      "invalid_invite");
  Reply list = server().get("/admin/invites", admin);
  ASSERT_EQ(list.json.size(), 1u);
  EXPECT_EQ(list.json[0]["status"], "used_up");
  EXPECT_EQ(list.json[0]["used_by"][0]["email"], "li@example.com");

  Reply second = server().post("/admin/invites", {{"max_uses", 5}, {"expires_in_days", 1}}, admin);
  ASSERT_EQ(server().del("/admin/invites/" + second.json["id"].get<std::string>(), admin).status,
            204);
  // This code had five unused places, so only the revocation can be the reason for the refusal.
  EXPECT_EQ(server()
                .post("/auth/register", {{"email", "zhao@example.com"},
                                         {"password", "secret-1"},
                                         {"invite_code", second.json["code"]}})
                .code(),
            "invalid_invite");
  // The second invite comes first in the list, which puts the newest on top.
  EXPECT_EQ(server().get("/admin/invites", admin).json[0]["status"], "revoked");

  // Refused are 0 and 101 uses, 91 days, and a use count of 2.5. Invites with 1 and 5 uses and
  // with 1 and 7 days were accepted above.
  for (const json& bad :
       {json{{"max_uses", 0}, {"expires_in_days", 7}}, json{{"max_uses", 101}},
        json{{"max_uses", 1}, {"expires_in_days", 91}}, json{{"max_uses", 2.5}}}) {
    EXPECT_EQ(server().post("/admin/invites", bad, admin).status, 400) << bad.dump();
  }
}

TEST_F(AdminTest, UserChangesKeepOneAdministratorAndNeverDisableSelf) {
  const std::string admin = server().newUserToken("root@example.com", true);
  const std::string member = server().newUserToken("m@example.com");
  const std::string rootId = userId(admin, "root@example.com");
  const std::string memberId = userId(admin, "m@example.com");

  // None of these changes may take effect, so each case meets the same state: one administrator
  // and one active member. Root cannot give up the role while alone in it. The fourth case has two
  // valid values but is refused for changing two fields at once.
  struct Case {
    const std::string* id;
    json change;
    int status;
    const char* code;
  } refused[] = {
      {&rootId, {{"role", "member"}}, 409, "last_admin"},
      {&rootId, {{"status", "disabled"}}, 400, "cannot_disable_self"},
      {&memberId, {{"role", "owner"}}, 400, "invalid_request"},
      {&memberId, {{"role", "admin"}, {"status", "active"}}, 400, "invalid_request"},
      {&memberId, {{"storage_quota_mb", 0}}, 400, "invalid_request"},
  };
  for (const Case& c : refused) {
    Reply r = server().patch("/admin/users/" + *c.id, c.change, admin);
    EXPECT_EQ(r.status, c.status) << c.change.dump();
    EXPECT_EQ(r.code(), c.code) << c.change.dump();
  }

  Reply quota = server().patch("/admin/users/" + memberId, {{"storage_quota_mb", 2048}}, admin);
  ASSERT_EQ(quota.status, 200);
  // 2048 MB is 2048 * 1024 * 1024 = 2147483648 bytes. That is one more than a 32-bit int can hold,
  // so the product starts with a long long.
  EXPECT_EQ(quota.json["storage"]["quota_bytes"], 2048LL * 1024 * 1024);
  EXPECT_EQ(quota.json["storage"]["custom"], true);
  // Null removes the account's own quota, and `custom` goes back to false.
  EXPECT_EQ(server()
                .patch("/admin/users/" + memberId, {{"storage_quota_mb", nullptr}}, admin)
                .json["storage"]["custom"],
            false);

  // Disabling signs the account out at once.
  ASSERT_EQ(server().patch("/admin/users/" + memberId, {{"status", "disabled"}}, admin).status,
            200);
  // The member's session was opened before the change and is refused on its next request.
  EXPECT_EQ(server().get("/me", member).status, 401);
  // A disabled account cannot become administrator. It has to be active first, which is why the
  // next two changes come in this order.
  EXPECT_EQ(server().patch("/admin/users/" + memberId, {{"role", "admin"}}, admin).status, 409);
  ASSERT_EQ(server().patch("/admin/users/" + memberId, {{"status", "active"}}, admin).status, 200);
  ASSERT_EQ(server().patch("/admin/users/" + memberId, {{"role", "admin"}}, admin).status, 200);
  // With a second administrator the first may step down.
  EXPECT_EQ(server().patch("/admin/users/" + rootId, {{"role", "member"}}, admin).status, 200);
  // The same session loses its rights with the role, without a new sign-in. The answer is 403 and
  // not 401 because it is still signed in.
  EXPECT_EQ(server().get("/admin/users", admin).status, 403);
}

TEST_F(AdminTest, UnverifiedAccountsCanBeVerifiedByHand) {
  const std::string admin = server().newUserToken("root@example.com", true);
  // Opens registration on the running server, so that the account below can register without a
  // code and starts out unverified.
  ASSERT_EQ(server().put("/admin/settings", {{"registration", "open"}}, admin).status, 200);
  ASSERT_EQ(server()
                .post("/auth/register", {{"email", "u@example.com"}, {"password", "secret-1"}})
                .status,
            201);
  const std::string id = userId(admin, "u@example.com");
  // The administrator was created first, so the new account is the second entry.
  EXPECT_EQ(server().get("/admin/users", admin).json[1]["email_verified"], false);
  ASSERT_EQ(server().patch("/admin/users/" + id, {{"email_verified", true}}, admin).status, 200);
  // No mail link was used; the administrator's change alone lets the account sign in.
  EXPECT_FALSE(server().signIn("u@example.com", "secret-1").empty());
}

TEST_F(AdminTest, SiteSettingsChangeOneFieldAndShowInTheAuthConfig) {
  const std::string admin = server().newUserToken("root@example.com", true);
  const std::string member = server().newUserToken("m@example.com");
  EXPECT_EQ(server().get("/admin/settings", member).status, 403);
  Reply named = server().put("/admin/settings", {{"site_name", " 我的笔记 "}}, admin);
  ASSERT_EQ(named.status, 200);
  // The whole object is compared: the name is trimmed, and `registration` keeps "invite" although
  // the request did not mention it.
  EXPECT_EQ(named.json, json({{"registration", "invite"}, {"site_name", "我的笔记"}}));
  ASSERT_EQ(server().put("/admin/settings", {{"registration", "closed"}}, admin).status, 200);
  // The refused value must leave "closed" in place, which the public config below confirms without
  // a token.
  EXPECT_EQ(server().put("/admin/settings", {{"registration", "sometimes"}}, admin).status, 400);
  Reply config = server().get("/auth/config");
  EXPECT_EQ(config.json["registration"], "closed");
  EXPECT_EQ(config.json["site_name"], "我的笔记");
  Reply reg =
      server().post("/auth/register", {{"email", "x@example.com"}, {"password", "secret-1"}});
  // A closed site answers 403 with its own code, where invite mode answers 400 and
  // "invalid_invite".
  EXPECT_EQ(reg.status, 403);
  EXPECT_EQ(reg.code(), "registration_closed");
}

}  // namespace
}  // namespace notes::test
