// Inputs meant to hurt the server: bodies nested without end, NUL characters, a body that once
// cost seconds inside the write lock. The server must answer clearly and stay up.
#include <thread>

#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

class HostileInputTest : public ApiTest {};

std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(HostileInputTest, DeeplyNestedBodiesAreRefusedEverywhere) {
  const std::string token = server().newUserToken("deep@example.com");
  const std::string note = createNote(token, {{"body_md", "x"}})["id"];
  const std::string deep = nested(200000);
  struct Case {
    const char* method;
    std::string path;
    std::string body;
  } cases[] = {
      {"POST", "/notes", R"({"body_md":"x","tags":)" + deep + "}"},
      {"PATCH", "/notes/" + note, R"({"version":1,"tags":)" + deep + "}"},
      {"POST", "/files/folders", R"({"name":"f","parent_id":)" + deep + "}"},
      {"POST", "/files/import", R"({"url":"https://example.com/a","parent_id":)" + deep + "}"},
      {"POST", "/me/tokens", R"({"name":"t","scopes":)" + deep + "}"},
      {"POST", "/notes", deep},
      {"POST", "/notes", "{\"a\":" + std::string(100000, '{')},
  };
  for (const Case& c : cases) {
    Reply r = server().send(c.method, c.path, c.body, token);
    EXPECT_EQ(r.status, 400) << c.method << " " << c.path;
    EXPECT_EQ(r.code(), "invalid_json") << c.method << " " << c.path;
  }
  // Nesting below the limit is read and judged by the route as usual; brackets in strings do
  // not count.
  Reply shallow =
      server().send("POST", "/notes", R"({"body_md":"x","tags":)" + nested(60) + "}", token);
  EXPECT_EQ(shallow.status, 400);
  EXPECT_NE(shallow.code(), "invalid_json");
  EXPECT_EQ(createNote(token, {{"body_md", std::string(100000, '[')}})["excerpt"]
                .get<std::string>()
                .size(),
            160u);
  EXPECT_EQ(server().get("/health").status, 200);
}

TEST_F(HostileInputTest, NulInASearchTermSeparatesTerms) {
  const std::string token = server().newUserToken("nul@example.com");
  createNote(token, {{"title", "Notes on AI"}, {"body_md", "with x"}});
  for (const char* q : {"ai%00", "%00", "ai%00x", "%00%00ai"}) {
    Reply r = server().get(std::string("/notes?q=") + q, token);
    ASSERT_EQ(r.status, 200) << q << ": " << r.body;
    EXPECT_EQ(r.json["items"].size(), 1u) << q;  // "%00" alone is no term: the plain listing
  }
}

// Two megabytes of brackets once took twenty seconds to turn into an excerpt, inside the write
// transaction, so another user's write meanwhile failed with "database is locked".
TEST_F(HostileInputTest, APathologicalBodyDoesNotBlockAnotherUsersWrite) {
  const std::string heavy = server().newUserToken("heavy@example.com");
  const std::string other = server().newUserToken("other@example.com");
  const std::string body = std::string(2'000'000, '[');
  Reply big;
  std::thread writer([&] { big = server().post("/notes", {{"body_md", body}}, heavy); });
  std::vector<int> statuses;
  for (int i = 0; i < 5; ++i)
    statuses.push_back(
        server().post("/notes", {{"body_md", "small " + std::to_string(i)}}, other).status);
  writer.join();
  EXPECT_EQ(big.status, 201) << big.body.substr(0, 200);
  EXPECT_EQ(statuses, std::vector<int>(5, 201));
  Reply found = server().get("/notes?q=%5B%5B%5B", heavy);  // [[[
  ASSERT_EQ(found.status, 200);
  ASSERT_EQ(found.json["items"].size(), 1u);
  EXPECT_TRUE(found.json["items"][0]["snippet"].get<std::string>().starts_with("<mark>[[["));
}

}  // namespace
}  // namespace notes::test
