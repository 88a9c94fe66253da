// Link details of clips through the real server against a loopback fixture site.
#include <gtest/gtest.h>

#include "tests/fixture_site.h"
#include "tests/media_client.h"

namespace notes::test {
namespace {

// Each test gets a site, a server and a user of its own. The site is declared before the server,
// so it is built first and destroyed last and is still there while the server shuts down.
class Enrichment : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    token = server.newUserToken("clipper@example.com");
  }
  // Polls until the status is no longer pending and returns the note as the last poll read it. A
  // source without any enrich_status also ends the wait, since null differs from "pending", so
  // callers still have to check for done or failed.
  nlohmann::json waitSettled(const std::string& id) {
    nlohmann::json note;
    eventually([&] {
      note = server.get("/notes/" + id, token).json;
      return note.is_object() && note["source"].is_object() &&
             note["source"]["enrich_status"] != "pending";
    });
    return note;
  }
  FixtureSite site;
  // The fixture site is on loopback, so fetching from it needs this flag. The flag does not open
  // every private address: ChangedLinkAndRefetch still expects a link-local target to fail.
  TestServer server{{"--allow-private-fetch"}};
  std::string token;
};

TEST_F(Enrichment, SharedLinkGetsThePagesDetails) {
  // Held, so that the worker cannot finish before the answer is built.
  site.hold();
  Reply shared = server.post("/share",
                             {{"text", "看看这篇 " + site.url("/page") + " 很有意思"},
                              {"device", "web"},
                              {"client_id", "c-enrich-1"}},
                             token);
  ASSERT_EQ(shared.status, 201) << shared.body;
  EXPECT_EQ(shared.json["kind"], "clip");
  EXPECT_EQ(shared.json["source"]["enrich_status"], "pending");
  // Version of the pending note. Storing the details adds one more, which the last check of this
  // test looks for.
  std::int64_t version = shared.json["version"];
  site.release();

  nlohmann::json note = waitSettled(shared.json["id"]);
  ASSERT_EQ(note["source"]["enrich_status"], "done") << note.dump();
  const auto& meta = note["source"]["meta"];
  EXPECT_EQ(meta["title"], "Fixture & article");
  EXPECT_EQ(meta["description"], "What the fixture page is about.");
  EXPECT_EQ(meta["image"], site.url("/cover.jpg"));
  EXPECT_EQ(meta["site"], "Fixture Site");
  EXPECT_EQ(meta["author"], "Lin Ma");
  EXPECT_GT(note["version"].get<std::int64_t>(), version) << "the change raises the version";
}

// The source is sent without a url. The hook for created notes takes the first link of the body,
// stores it and marks the note pending before the answer is built, so both show in the reply
// itself.
TEST_F(Enrichment, ClipCreatedWithASourceTakesTheLinkOfItsBody) {
  site.hold();
  Reply made = server.post("/notes",
                           {{"kind", "clip"},
                            {"body_md", "读到一篇 " + site.url("/page")},
                            {"status", "inbox"},
                            {"source", {{"app", "web"}, {"device", "windows"}}}},
                           token);
  ASSERT_EQ(made.status / 100, 2) << made.body;
  EXPECT_EQ(made.json["source"]["enrich_status"], "pending");
  EXPECT_EQ(made.json["source"]["url"], site.url("/page"));
  site.release();
  nlohmann::json note = waitSettled(made.json["id"]);
  EXPECT_EQ(note["source"]["enrich_status"], "done");
  EXPECT_EQ(note["source"]["meta"]["site"], "Fixture Site");
}

TEST_F(Enrichment, ChangedLinkAndRefetch) {
  // The body has no link, so creating this clip queues no job, and the PUT below starts the first
  // one.
  Reply made = server.post(
      "/notes", {{"kind", "clip"}, {"body_md", "no link yet"}, {"status", "inbox"}}, token);
  ASSERT_EQ(made.status / 100, 2) << made.body;
  std::string id = made.json["id"];

  // A page in GBK: the title comes through as Chinese, and an empty note title is filled.
  site.hold();
  Reply set = server.put("/notes/" + id + "/source", {{"url", site.url("/gbk")}}, token);
  ASSERT_EQ(set.status, 200) << set.body;
  EXPECT_EQ(set.json["source"]["enrich_status"], "pending");
  site.release();
  nlohmann::json note = waitSettled(id);
  EXPECT_EQ(note["source"]["enrich_status"], "done");
  EXPECT_EQ(note["source"]["meta"]["title"], "中文标题");

  // A page that is gone fails; asking again runs it again and fails again.
  server.put("/notes/" + id + "/source", {{"url", site.url("/missing")}}, token);
  // The PUT has set the status back to pending by the time it answers, so this wait cannot end on
  // the done of the earlier link.
  note = waitSettled(id);
  EXPECT_EQ(note["source"]["enrich_status"], "failed");
  std::int64_t version = note["version"];
  site.hold();
  Reply again = server.post("/notes/" + id + "/enrich", nullptr, token);
  // Released ahead of the ASSERT, which leaves the test at once when it fails.
  site.release();
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.json["source"]["enrich_status"], "pending");
  note = waitSettled(id);
  EXPECT_EQ(note["source"]["enrich_status"], "failed");
  // From version 7, markPending makes 8 and storing the failure makes 9.
  EXPECT_GE(note["version"].get<std::int64_t>(), version + 2) << "pending and failed both count";

  // Same address rules as imports: a redirect into a private network fails.
  server.put("/notes/" + id + "/source",
             {{"url", site.url("/redirect?to=" + urlEncode("http://169.254.169.254/latest"))}},
             token);
  EXPECT_EQ(waitSettled(id)["source"]["enrich_status"], "failed");
}

// Without a link the route answers 400. Another user's note is looked up under the caller's own id
// and not found, so the answer is 404 and does not confirm that the note exists.
TEST_F(Enrichment, OnlyTheOwnersNotesWithALink) {
  Reply memo =
      server.post("/notes", {{"kind", "memo"}, {"body_md", "plain"}, {"status", "inbox"}}, token);
  ASSERT_EQ(memo.status / 100, 2);
  Reply none =
      server.post("/notes/" + memo.json["id"].get<std::string>() + "/enrich", nullptr, token);
  EXPECT_EQ(none.status, 400);
  std::string other = server.newUserToken("other@example.com");
  Reply shared = server.post("/share", {{"text", site.url("/page")}, {"device", "web"}}, token);
  ASSERT_EQ(shared.status, 201);
  EXPECT_EQ(
      server.post("/notes/" + shared.json["id"].get<std::string>() + "/enrich", nullptr, other)
          .status,
      404);
}

// Two workers; one user's six slow links must not make another user's link wait behind all of
// them.
TEST_F(Enrichment, OneUsersSlowLinksDoNotDelayAnothers) {
  std::vector<std::string> slow;
  for (int i = 0; i < 6; ++i) {
    Reply r = server.post("/share",
                          {{"text", site.url("/slow?size=4&chunk=1&ms=500&n=" + std::to_string(i))},
                           {"device", "web"}},
                          token);
    ASSERT_EQ(r.status, 201) << r.body;
    slow.push_back(r.json["id"]);
  }
  std::string other = server.newUserToken("quick@example.com");
  Reply quick = server.post("/share", {{"text", site.url("/page")}, {"device", "web"}}, other);
  ASSERT_EQ(quick.status, 201) << quick.body;
  eventually([&] {
    auto note = server.get("/notes/" + quick.json["id"].get<std::string>(), other).json;
    return note.is_object() && note["source"]["enrich_status"] == "done";
  });
  int pending = 0;
  for (const auto& id : slow)
    pending += server.get("/notes/" + id, token).json["source"]["enrich_status"] == "pending";
  // The quick link is the seventh job. In one shared queue it would start only after all six slow
  // ones were taken and a worker was free again, leaving at most one pending. With turns by user
  // it can start as soon as a worker finishes a slow link, so more of them are still pending.
  EXPECT_GE(pending, 2) << "the quick link waited for the slow ones";
}

}  // namespace
}  // namespace notes::test
