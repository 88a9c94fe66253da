// Notes: versions and conflicts, idempotent creation, listing and paging,
// the trash, moving, sources and sharing.
#include <future>
#include <set>

#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

class NotesTest : public ApiTest {
 protected:
  // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with an
  // empty token.
  void SetUp() override {
    ApiTest::SetUp();
    token_ = server().newUserToken("n@example.com");
    ASSERT_FALSE(token_.empty());
  }
  std::string token_;
};

// Follows one note through a good edit, stale edits and a stale move. A write names the version it
// was based on and is refused if the stored version has moved on.
TEST_F(NotesTest, EveryChangeRaisesTheVersionAndAStaleOneConflicts) {
  json note = createNote(token_, {{"kind", "doc"},
                                  {"title", "Plan"},
                                  {"body_md", "# Plan\n\n- **one** [link](http://x.io)"},
                                  {"tags", {"work", " work ", "", "ideas"}},
                                  {"client_id", "c-1"}});
  EXPECT_EQ(note["version"], 1);
  // Tags are trimmed, empty ones dropped and duplicates removed: "work", " work ", "" and "ideas"
  // leave two, in the order they were first given.
  EXPECT_EQ(note["tags"], json({"work", "ideas"}));
  // The excerpt is the body without its Markdown: the heading mark, the list dash, the asterisks
  // and the link target go, and the lines are joined with single spaces.
  EXPECT_EQ(note["excerpt"], "Plan one link");
  EXPECT_EQ(note["status"], "inbox");
  EXPECT_EQ(note["source_app"], "manual");
  EXPECT_EQ(note["attachments"], json::array());
  const std::string path = "/notes/" + note["id"].get<std::string>();

  Reply p1 = server().patch(path, {{"body_md", "new body"}, {"version", 1}}, token_);
  ASSERT_EQ(p1.status, 200) << p1.body;
  EXPECT_EQ(p1.json["version"], 2);
  EXPECT_EQ(p1.json["excerpt"], "new body");
  // Fields left out of a PATCH keep their value.
  EXPECT_EQ(p1.json["title"], "Plan");

  // The note is at version 2 by now, so an edit based on version 1 must lose. The 409 answer
  // carries the stored note, from which a client can show or merge the difference.
  Reply stale = server().patch(path, {{"title", "Mine"}, {"version", 1}}, token_);
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.code(), "version_conflict");
  EXPECT_EQ(stale.json["current"]["version"], 2);
  EXPECT_EQ(stale.json["current"]["body_md"], "new body");
  // A PATCH without a version is a bad request, not a conflict. A move may leave the version out,
  // as the folder tests below do, but is checked against it when given.
  EXPECT_EQ(server().patch(path, {{"title", "No version"}}, token_).status, 400);

  Reply staleMove = server().post(
      path + "/move", {{"space_id", nullptr}, {"parent_id", nullptr}, {"version", 1}}, token_);
  EXPECT_EQ(staleMove.status, 409);
  EXPECT_EQ(staleMove.json["current"]["version"], 2);

  // None of the refused requests raised the version.
  EXPECT_EQ(server().get(path, token_).json["version"], 2);
  EXPECT_EQ(server().get("/notes/nope", token_).status, 404);
}

// A client that lost the answer to its create can send it again with the same client_id. The first
// create answers 201; a repeat answers 200 with the note that already exists.
TEST_F(NotesTest, ARetriedCreateAnswersTheFirstNote) {
  json first = createNote(token_, {{"body_md", "once"}, {"client_id", "same"}});
  Reply retry =
      server().post("/notes", {{"body_md", "once, retried"}, {"client_id", "same"}}, token_);
  EXPECT_EQ(retry.status, 200);
  EXPECT_EQ(retry.json["id"], first["id"]);
  // The text sent with the retry is ignored: the stored body stays as first written.
  EXPECT_EQ(retry.json["body_md"], "once");
  // Client ids are shared between /notes and /share, so the same id finds the same note through
  // either endpoint.
  Reply shared = server().post("/share", {{"text", "again"}, {"client_id", "same"}}, token_);
  EXPECT_EQ(shared.json["id"], first["id"]);

  // Many concurrent creates with one client id still make one note.
  std::vector<std::future<Reply>> racing;
  for (int i = 0; i < 8; ++i) {
    // std::launch::async forces real threads. Without it the calls could be deferred and run one
    // by one in get(), and nothing would race.
    racing.push_back(std::async(std::launch::async, [&] {
      return server().post("/notes", {{"body_md", "race"}, {"client_id", "race-1"}}, token_);
    }));
  }
  std::set<std::string> ids;
  for (auto& f : racing) {
    Reply r = f.get();
    // Which request wins is not known, so each answer may be the 201 of the creator or the 200 of
    // a repeat.
    ASSERT_TRUE(r.status == 200 || r.status == 201) << r.body;
    ids.insert(r.json["id"].get<std::string>());
  }
  EXPECT_EQ(ids.size(), 1u);
  // Two notes in all: the one with client id "same" and the one all eight threads asked for.
  EXPECT_EQ(server().get("/notes", token_).json["items"].size(), 2u);
}

TEST_F(NotesTest, ListingPagesNewestChangeFirstWithFilters) {
  std::vector<std::string> ids;
  for (int i = 0; i < 7; ++i) {
    // Even i makes a memo and odd i a doc: four memos (0, 2, 4, 6) and three docs (1, 3, 5). Tag b
    // goes only to 0, 1 and 2. The counts in the filter table below follow from this.
    ids.push_back(createNote(token_, {{"kind", i % 2 ? "doc" : "memo"},
                                      {"body_md", "n" + std::to_string(i)},
                                      {"tags", i < 3 ? json({"a", "b"}) : json({"a"})}})["id"]);
  }
  std::vector<std::string> seen;
  std::string cursor;
  int pages = 0;
  do {
    Reply page =
        server().get("/notes?limit=3" + (cursor.empty() ? "" : "&cursor=" + cursor), token_);
    ASSERT_EQ(page.status, 200);
    for (auto& item : page.json["items"]) {
      // List items leave out the body; it has to be fetched with the note itself.
      EXPECT_FALSE(item.contains("body_md"));
      EXPECT_EQ(item["image_count"], 0);
      seen.push_back(item["id"]);
    }
    // The last page has no next_cursor, so the default empty string ends the loop. The limit of
    // ten pages stops a cursor that never runs out from hanging the test.
    cursor = page.json.value("next_cursor", "");
    ++pages;
  } while (!cursor.empty() && pages < 10);
  // Seven notes at three a page come as 3, 3 and 1.
  EXPECT_EQ(pages, 3);
  // The exact comparison also shows that no note is repeated or skipped where one page ends and
  // the next begins.
  EXPECT_EQ(seen, std::vector<std::string>(ids.rbegin(), ids.rend()));

  // Changing a note brings it to the front.
  server().patch("/notes/" + ids[0], {{"title", "edited"}, {"version", 1}}, token_);
  // ids[0] is the oldest note and came last in the paging above, so only the edit can have put it
  // first.
  EXPECT_EQ(server().get("/notes?limit=1", token_).json["items"][0]["id"], ids[0]);

  // Different filters narrow each other, and so do repeated tags: tag=a&tag=b needs both and finds
  // 3. With tag=b&kind=doc only note 1 is left, as 0 and 2 are memos.
  struct Case {
    const char* query;
    size_t count;
  } cases[] = {
      {"kind=doc", 3},     {"kind=memo", 4},      {"tag=a", 7},
      {"tag=a&tag=b", 3},  {"tag=b&kind=doc", 1}, {"status=inbox", 7},
      {"status=filed", 0}, {"app=manual", 7},     {"app=wechat", 0},
  };
  for (const Case& c : cases) {
    Reply r = server().get(std::string("/notes?") + c.query, token_);
    ASSERT_EQ(r.status, 200) << c.query;
    EXPECT_EQ(r.json["items"].size(), c.count) << c.query;
    // Every result here fits on one page, so there must be no cursor leading to an empty one.
    EXPECT_FALSE(r.json.contains("next_cursor")) << c.query;
  }
  EXPECT_EQ(server().get("/notes?cursor=garbage", token_).code(), "invalid_cursor");
  EXPECT_EQ(server().get("/notes?status=lost", token_).status, 400);

  Reply tags = server().get("/tags", token_);
  EXPECT_EQ(tags.json, json({{{"name", "a"}, {"count", 7}}, {{"name", "b"}, {"count", 3}}}));
}

TEST_F(NotesTest, DeletingMovesToTheTrashWithTheFolderContents) {
  json space = createSpace(token_, "Work");
  const std::string sid = space["id"];
  json folder = createNote(token_, {{"kind", "folder"}, {"title", "F"}, {"space_id", sid}});
  json inner =
      createNote(token_, {{"kind", "doc"}, {"space_id", sid}, {"parent_id", folder["id"]}});
  // A note created inside a space is filed from the start, while one without a space begins in the
  // inbox.
  EXPECT_EQ(inner["status"], "filed");
  ASSERT_EQ(server().del("/notes/" + folder["id"].get<std::string>(), token_).status, 204);
  Reply trashed = server().get("/notes/" + inner["id"].get<std::string>(), token_);
  EXPECT_EQ(trashed.json["status"], "trash");
  // Going to the trash counts as a change for the contents as well as the folder, so both are now
  // at version 2. The restore below has to send that number.
  EXPECT_EQ(trashed.json["version"], 2);
  EXPECT_EQ(server().get("/notes", token_).json["items"].size(), 0u);
  // The plain list hides trashed notes; asking for the status finds the folder and the note inside
  // it.
  EXPECT_EQ(server().get("/notes?status=trash", token_).json["items"].size(), 2u);
  EXPECT_EQ(server().get("/spaces/" + sid + "/tree", token_).json, json::array());

  // Restoring the folder brings back what went with it.
  Reply restored = server().patch("/notes/" + folder["id"].get<std::string>(),
                                  {{"status", "filed"}, {"version", 2}}, token_);
  ASSERT_EQ(restored.status, 200) << restored.body;
  EXPECT_EQ(server().get("/notes/" + inner["id"].get<std::string>(), token_).json["status"],
            "filed");
  EXPECT_EQ(server().get("/spaces/" + sid + "/tree", token_).json[0]["children"].size(), 1u);
}

// Builds top, mid and leaf, each inside the one before, and moves top around. The later steps rely
// on the earlier ones: the refused moves must leave the tree whole, and the last part uses mid in
// its new space.
TEST_F(NotesTest, MovingIntoItselfOrASubfolderIsACycle) {
  const std::string sid = createSpace(token_, "S")["id"];
  const std::string other = createSpace(token_, "T")["id"];
  json top = createNote(token_, {{"kind", "folder"}, {"title", "top"}, {"space_id", sid}});
  json mid = createNote(
      token_, {{"kind", "folder"}, {"title", "mid"}, {"space_id", sid}, {"parent_id", top["id"]}});
  json leaf = createNote(
      token_, {{"kind", "doc"}, {"title", "leaf"}, {"space_id", sid}, {"parent_id", mid["id"]}});
  const std::string topPath = "/notes/" + top["id"].get<std::string>() + "/move";
  // The first target is the folder itself and the second lies below it. Either would cut the
  // branch off from the root of the space.
  for (const json& target : {top["id"], mid["id"]}) {
    Reply r = server().post(topPath, {{"space_id", sid}, {"parent_id", target}}, token_);
    EXPECT_EQ(r.status, 409) << target;
    EXPECT_EQ(r.code(), "move_cycle");
  }
  // Only folders can hold notes.
  json doc = createNote(token_, {{"kind", "doc"}, {"space_id", sid}});
  EXPECT_EQ(server().post(topPath, {{"space_id", sid}, {"parent_id", doc["id"]}}, token_).status,
            404);
  EXPECT_EQ(
      server().post(topPath, {{"space_id", "elsewhere"}, {"parent_id", nullptr}}, token_).status,
      404);

  // A folder moves to another space with everything inside it.
  Reply moved = server().post(topPath, {{"space_id", other}, {"parent_id", nullptr}}, token_);
  ASSERT_EQ(moved.status, 200) << moved.body;
  EXPECT_EQ(moved.json["space_id"], other);
  // The leaf is two levels below the moved folder, so this shows that the new space reaches the
  // whole branch and not just direct children.
  EXPECT_EQ(server().get("/notes/" + leaf["id"].get<std::string>(), token_).json["space_id"],
            other);
  EXPECT_EQ(server().get("/spaces/" + sid + "/tree", token_).json.size(), 1u);  // only `doc`
  // The path reads top, then mid, then leaf: the nesting survives the move.
  EXPECT_EQ(server()
                .get("/spaces/" + other + "/tree", token_)
                .json[0]["children"][0]["children"][0]["title"],
            "leaf");

  // Moving an inbox note into a space files it.
  json memo = createNote(token_, {{"body_md", "m"}});
  // mid belongs to the other space only since the move above, so the space and parent named here
  // agree.
  Reply filed =
      server().post("/notes/" + memo["id"].get<std::string>() + "/move",
                    {{"space_id", other}, {"parent_id", mid["id"]}, {"sort_order", 5}}, token_);
  EXPECT_EQ(filed.json["status"], "filed");
  EXPECT_EQ(filed.json["parent_id"], mid["id"]);
  EXPECT_EQ(filed.json["version"], 2);
}

TEST_F(NotesTest, SourceLinkAndClassification) {
  json memo = createNote(
      token_, {{"body_md", "read later"}, {"source", {{"app", "agent"}, {"device", "windows"}}}});
  // An app named by the client is kept; "manual" is the value for notes that name none.
  EXPECT_EQ(memo["source_app"], "agent");
  EXPECT_EQ(memo["source"]["device"], "windows");
  const std::string path = "/notes/" + memo["id"].get<std::string>();
  EXPECT_EQ(server().put(path + "/source", {{"url", "ftp://x.io/file"}}, token_).status, 400);
  // The address is picked out of the surrounding words, and the full-width stop after it is not
  // taken as part of it. The app then follows from the host.
  Reply set = server().put(path + "/source", {{"url", " see https://github.com/a/b。"}}, token_);
  ASSERT_EQ(set.status, 200) << set.body;
  EXPECT_EQ(set.json["source_url"], "https://github.com/a/b");
  EXPECT_EQ(set.json["source_app"], "github");
  EXPECT_EQ(set.json["source"]["original_url"], "https://github.com/a/b");
  Reply classify = server().post(path + "/classify", nullptr, token_);
  EXPECT_EQ(classify.status, 501);
  EXPECT_EQ(classify.code(), "classifier_not_configured");
  // A missing note gives 404 even with no classifier configured, so the note is looked up before
  // the 501 is decided.
  EXPECT_EQ(server().post("/notes/missing/classify", nullptr, token_).status, 404);
}

// Each text goes through /share, and what is found in it decides the kind: an http or https link
// makes a clip whose app comes from the host, anything else a memo.
TEST_F(NotesTest, ShareMakesClipsFromLinksAndQuickNotesFromText) {
  // The edge cases are a link ended by a full-width comma or bracket, notgithub.com, which must
  // not count as GitHub just because its name ends that way, and an ftp address, which is not
  // taken as a link.
  struct Case {
    const char* text;
    const char* kind;
    const char* app;
    const char* url;
  } cases[] = {
      {"【标题】 https://www.xiaohongshu.com/explore/1，复制后打开", "clip", "xhs",
       "https://www.xiaohongshu.com/explore/1"},
      {"https://mp.weixin.qq.com/s/abc", "clip", "wechat", "https://mp.weixin.qq.com/s/abc"},
      {"看 https://b23.tv/xyz）", "clip", "bilibili", "https://b23.tv/xyz"},
      {"https://youtu.be/v", "clip", "youtube", "https://youtu.be/v"},
      {"https://notgithub.com/x", "clip", "web", "https://notgithub.com/x"},
      {"just a thought, no link", "memo", "manual", ""},
      {"ftp://old.example.com/file", "memo", "manual", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case needs its own client_id. With a repeated one the server would answer 200 with the
    // earlier note, and the check for 201 would fail.
    Reply r = server().post(
        "/share", {{"text", c.text}, {"device", "web"}, {"client_id", "s" + std::to_string(n++)}},
        token_);
    ASSERT_EQ(r.status, 201) << c.text << r.body;
    EXPECT_EQ(r.json["kind"], c.kind) << c.text;
    EXPECT_EQ(r.json["status"], "inbox");
    EXPECT_EQ(r.json["source_app"], c.app) << c.text;
    EXPECT_EQ(r.json["source_url"], c.url) << c.text;
    if (std::string(c.kind) == "clip") {
      // The clip keeps the shared text in full beside the extracted address, so nothing the sender
      // wrote is lost.
      EXPECT_EQ(r.json["source"]["raw_payload"], c.text);
      EXPECT_EQ(r.json["source"]["url"], c.url);
    }
  }
  Reply subject =
      server().post("/share", {{"subject", "Title"}, {"text", "https://sspai.com/post/1"}}, token_);
  EXPECT_EQ(subject.json["title"], "Title");
  EXPECT_EQ(subject.json["source_app"], "sspai");
  // Without a subject the words around the link make the title.
  Reply around =
      server().post("/share", {{"text", "【好文】 看看 https://b23.tv/a，很好"}}, token_);
  // With the link removed, the brackets and the comma become gaps, and runs of gaps shrink to
  // single spaces, leaving three words.
  EXPECT_EQ(around.json["title"], "好文 看看 很好");
  // Text of blanks alone counts as empty and is refused.
  EXPECT_EQ(server().post("/share", {{"text", "  "}}, token_).status, 400);
}

}  // namespace
}  // namespace notes::test
