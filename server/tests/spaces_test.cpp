// Spaces and their trees.
#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

// Each test starts with a fresh ordinary user; the spaces and notes it makes belong to token_.
class SpacesTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    token_ = server().newUserToken("sp@example.com");
  }
  std::string token_;
};

TEST_F(SpacesTest, CreateRenameAndRefuseToDeleteWhileNotEmpty) {
  // Blanks around a name are trimmed, which is why the name " " further down counts as empty and
  // is refused with 400.
  json space = createSpace(token_, "  技术素材 ");
  EXPECT_EQ(space["name"], "技术素材");
  EXPECT_EQ(space["note_count"], 0);
  const std::string path = "/spaces/" + space["id"].get<std::string>();
  EXPECT_EQ(server().post("/spaces", {{"name", " "}}, token_).status, 400);
  ASSERT_EQ(server().patch(path, {{"name", "Tech"}}, token_).status, 200);

  json note = createNote(token_, {{"kind", "doc"}, {"space_id", space["id"]}});
  createNote(token_, {{"kind", "folder"}, {"space_id", space["id"]}});
  Reply list = server().get("/spaces", token_);
  ASSERT_EQ(list.json.size(), 1u);
  EXPECT_EQ(list.json[0]["name"], "Tech");
  EXPECT_EQ(list.json[0]["note_count"], 1);  // folders are not counted

  // The space still holds a doc and a folder here, so the refusal must leave both in place for the
  // steps below.
  Reply refused = server().del(path, token_);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.code(), "space_not_empty");

  // Once only trashed notes are left, the space can go; the notes stay in the trash.
  for (auto& item :
       server().get("/spaces/" + space["id"].get<std::string>() + "/tree", token_).json) {
    // Doc and folder both sit at the top level, so this one listing reaches everything that keeps
    // the space from being deleted.
    ASSERT_EQ(server().del("/notes/" + item["id"].get<std::string>(), token_).status, 204);
  }
  EXPECT_EQ(server().del(path, token_).status, 204);
  Reply kept = server().get("/notes/" + note["id"].get<std::string>(), token_);
  EXPECT_EQ(kept.json["status"], "trash");
  // Deleting the space clears the link, so the trashed note does not point to a space that is
  // gone.
  EXPECT_EQ(kept.json["space_id"], nullptr);
  EXPECT_EQ(server().del(path, token_).status, 404);
}

TEST_F(SpacesTest, TreeIsNestedInDisplayOrder) {
  const std::string sid = createSpace(token_, "S")["id"];
  // Returns the new note's id, so one call's result can be the parent of the next; a null parent
  // puts the note at the top of the space.
  auto make = [&](const char* kind, const char* title, json parent) {
    return createNote(
               token_,
               {{"kind", kind}, {"title", title}, {"space_id", sid}, {"parent_id", parent}})["id"]
        .get<std::string>();
  };
  const std::string a = make("folder", "A", nullptr);
  const std::string b = make("doc", "B", nullptr);
  const std::string a1 = make("doc", "A1", a);
  const std::string a2 = make("folder", "A2", a);
  make("memo", "A2x", a2);
  // New notes go last; a chosen sort_order reorders them.
  ASSERT_EQ(server()
                .post("/notes/" + b + "/move",
                      {{"space_id", sid}, {"parent_id", nullptr}, {"sort_order", -10}}, token_)
                .status,
            200);
  // A1 was created before A2, so giving A2 the order 0 and A1 the order 10 must swap them.
  ASSERT_EQ(server()
                .post("/notes/" + a2 + "/move",
                      {{"space_id", sid}, {"parent_id", a}, {"sort_order", 0}}, token_)
                .status,
            200);
  ASSERT_EQ(server()
                .post("/notes/" + a1 + "/move",
                      {{"space_id", sid}, {"parent_id", a}, {"sort_order", 10}}, token_)
                .status,
            200);
  Reply tree = server().get("/spaces/" + sid + "/tree", token_);
  ASSERT_EQ(tree.status, 200);
  // Reads one level only; each depth is checked by its own call below.
  auto titles = [](const json& nodes) {
    std::vector<std::string> out;
    for (auto& n : nodes) out.push_back(n["title"]);
    return out;
  };
  // B was created after A but moved to -10, so it comes first.
  EXPECT_EQ(titles(tree.json), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(titles(tree.json[1]["children"]), (std::vector<std::string>{"A2", "A1"}));
  EXPECT_EQ(titles(tree.json[1]["children"][0]["children"]), (std::vector<std::string>{"A2x"}));
  // A leaf carries an empty array, not a missing key, so clients can walk the tree without
  // checking.
  EXPECT_EQ(tree.json[0]["children"], json::array());
  EXPECT_EQ(server().get("/spaces/unknown/tree", token_).status, 404);
}

}  // namespace
}  // namespace notes::test
