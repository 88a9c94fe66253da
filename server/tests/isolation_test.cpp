// Two users can never read, change or learn of each other's data.
#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

class IsolationTest : public ApiTest {};

// Bob tries each request against ids that belong to Alice, then looks through his own lists, and
// last Alice's data is read back. The order matters: the read-back at the end can only show damage
// if the writes and deletes ran before it.
TEST_F(IsolationTest, NoEndpointReachesAnotherUsersData) {
  const std::string alice = server().newUserToken("alice@example.com");
  const std::string bob = server().newUserToken("bob@example.com");
  const std::string space = createSpace(alice, "Alice space")["id"];
  const std::string folder = createNote(
      alice, {{"kind", "folder"}, {"title", "secret folder"}, {"space_id", space}})["id"];
  const std::string note = createNote(alice, {{"title", "秘密"},
                                              {"body_md", "alice only 秘"},
                                              {"tags", {"private-tag"}},
                                              {"client_id", "shared-id"}})["id"];
  // Keeps the id of the token entry, which the DELETE case below puts in its path. Bob's empty
  // token list means something only because Alice has this entry.
  const std::string token =
      server().post("/me/tokens", {{"name", "a"}, {"scopes", {"read"}}}, alice).json["id"];
  // Gives Alice a stored theme, so the null that Bob reads later shows separation and not just an
  // unset preference.
  ASSERT_EQ(server().put("/prefs/theme", {{"base", "paper"}}, alice).status, 200);
  // Bob's one note serves twice: as the thing he tries to move into Alice's space, and as the
  // single item his list must show.
  const std::string bobNote = createNote(bob, {{"body_md", "bob's"}})["id"];

  struct Case {
    const char* method;
    std::string path;
    // A null body is sent as an empty string, not as the JSON text "null".
    json body;
  } cases[] = {
      {"GET", "/notes/" + note, nullptr},
      {"PATCH", "/notes/" + note, {{"title", "x"}, {"version", 1}}},
      {"DELETE", "/notes/" + note, nullptr},
      {"POST", "/notes/" + note + "/move", {{"space_id", nullptr}, {"parent_id", nullptr}}},
      {"PUT", "/notes/" + note + "/source", {{"url", "https://x.io"}}},
      {"POST", "/notes/" + note + "/classify", nullptr},
      {"POST", "/notes/" + bobNote + "/move", {{"space_id", space}, {"parent_id", nullptr}}},
      {"POST", "/notes", {{"body_md", "x"}, {"space_id", space}}},
      {"GET", "/spaces/" + space + "/tree", nullptr},
      {"PATCH", "/spaces/" + space, {{"name", "mine now"}}},
      {"DELETE", "/spaces/" + space, nullptr},
      {"DELETE", "/me/tokens/" + token, nullptr},
  };
  for (const Case& c : cases) {
    Reply r = server().send(c.method, c.path, c.body.is_null() ? "" : c.body.dump(), bob);
    // The expected status is 404 even where the id exists, so the answer does not tell Bob that it
    // does.
    EXPECT_EQ(r.status, 404) << c.method << " " << c.path << ": " << r.body;
  }

  // Lists and search show Bob only his own things.
  EXPECT_EQ(server().get("/notes", bob).json["items"].size(), 1u);
  // The query is the UTF-8 form E7 A7 98 of a character found in both the title and the body of
  // Alice's note.
  EXPECT_EQ(server().get("/notes?q=%E7%A7%98", bob).json["items"].size(), 0u);  // 秘
  EXPECT_EQ(server().get("/notes?q=alice%20only", bob).json["items"].size(), 0u);
  EXPECT_EQ(server().get("/notes?tag=private-tag", bob).json["items"].size(), 0u);
  EXPECT_EQ(server().get("/spaces", bob).json, json::array());
  EXPECT_EQ(server().get("/tags", bob).json, json::array());
  EXPECT_EQ(server().get("/me/tokens", bob).json, json::array());
  EXPECT_EQ(server().get("/prefs", bob).json["theme"], nullptr);
  // The same client id is Bob's own: it makes his note, not Alice's.
  json bobs = createNote(bob, {{"body_md", "mine"}, {"client_id", "shared-id"}});
  EXPECT_NE(bobs["id"], note);
  EXPECT_EQ(bobs["body_md"], "mine");

  // Alice's things are untouched.
  Reply mine = server().get("/notes/" + note, alice);
  // The note was created at version 1, so a PATCH, move or delete that got through would show here
  // as a higher number.
  EXPECT_EQ(mine.json["version"], 1);
  EXPECT_EQ(mine.json["status"], "inbox");
  EXPECT_EQ(server().get("/spaces", alice).json[0]["name"], "Alice space");
  EXPECT_EQ(server().get("/spaces/" + space + "/tree", alice).json[0]["id"], folder);
}

}  // namespace
}  // namespace notes::test
