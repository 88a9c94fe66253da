// Search over titles and bodies: short and long terms, Chinese, case, snippets.
#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

class SearchTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    token_ = server().newUserToken("s@example.com");
    ids_["kv"] = createNote(token_, {{"title", "KV Cache 学习笔记"},
                                     {"body_md", "分页注意力 PagedAttention 的实现"}})["id"];
    ids_["rag"] = createNote(token_, {{"title", "RAG 召回"},
                                      {"body_md", "检查清单：1 < 2 && \"x\" > 'y' 召回率"}})["id"];
    ids_["cat"] = createNote(token_, {{"title", "猫"}, {"body_md", "今天喂了猫"}})["id"];
    ids_["en"] =
        createNote(token_, {{"title", "Notes on AI"}, {"body_md", "Large language models"}})["id"];
  }
  std::vector<std::string> search(const std::string& q) {
    httplib::Params params{{"q", q}};
    Reply r = server().get("/notes?" + httplib::detail::params_to_query_str(params), token_);
    EXPECT_EQ(r.status, 200) << q;
    std::vector<std::string> out;
    for (auto& item : r.json["items"]) {
      for (auto& [name, id] : ids_) {
        if (item["id"] == id) out.push_back(name);
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string token_;
  std::map<std::string, std::string> ids_;
};

TEST_F(SearchTest, FindsShortAndLongTermsInTitlesAndBodies) {
  struct Case {
    const char* q;
    std::vector<std::string> found;
  } cases[] = {
      {"猫", {"cat"}},              // one Chinese character
      {"召回", {"rag"}},            // two
      {"分页注意力", {"kv"}},       // five: the trigram index
      {"学习笔记", {"kv"}},         // in a title
      {"pagedattention", {"kv"}},   // case-insensitive
      {"ai", {"en"}},               // two Latin letters, any case
      {"LANGUAGE models", {"en"}},  // every term must match
      {"召回 清单", {"rag"}},
      {"猫 笔记", {}},
      {"\"x\"", {"rag"}},  // quotes are text to find, not query syntax
      {"不存在的词", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> want = c.found;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(search(c.q), want) << c.q;
  }
}

TEST_F(SearchTest, SnippetsMarkMatchesAndEscapeEverythingElse) {
  Reply r = server().get("/notes?q=%E5%8F%AC%E5%9B%9E", token_);  // 召回
  ASSERT_EQ(r.json["items"].size(), 1u);
  const std::string snippet = r.json["items"][0]["snippet"];
  EXPECT_EQ(snippet,
            "检查清单：1 &lt; 2 &amp;&amp; &quot;x&quot; &gt; &#39;y&#39; <mark>召回</mark>率");
  Reply one = server().get("/notes?q=%E7%8C%AB", token_);  // 猫
  EXPECT_EQ(one.json["items"][0]["snippet"], "今天喂了<mark>猫</mark>");
  Reply latin = server().get("/notes?q=LARGE", token_);
  EXPECT_EQ(latin.json["items"][0]["snippet"], "<mark>Large</mark> language models");
  // Plain listings carry no snippet.
  EXPECT_FALSE(server().get("/notes", token_).json["items"][0].contains("snippet"));
}

TEST_F(SearchTest, EditedTextIsFoundAndOldTextIsNot) {
  Reply note = server().get("/notes/" + ids_["cat"], token_);
  ASSERT_EQ(
      server()
          .patch("/notes/" + ids_["cat"],
                 {{"body_md", "换成了狗"}, {"title", "狗"}, {"version", note.json["version"]}},
                 token_)
          .status,
      200);
  EXPECT_EQ(search("猫"), std::vector<std::string>{});
  EXPECT_EQ(search("换成了狗"), std::vector<std::string>{"cat"});
}

// Terms found in thousands of notes skip the index and test the newest notes
// one by one; the answers must be the same as through the index.
TEST_F(SearchTest, CommonTermsAreFoundWithoutTheIndexToo) {
  auto cli = server().client();
  cli.set_keep_alive(true);
  const httplib::Headers auth{{"Authorization", "Bearer " + token_}};
  for (int i = 0; i < 2050; ++i) {
    json body = {{"title", "第" + std::to_string(i) + "条"}, {"body_md", "常见的词 common words"}};
    auto r = cli.Post("/api/v1/notes", auth, body.dump(), "application/json");
    ASSERT_TRUE(r && r->status == 201);
  }
  Reply page = server().get("/notes?q=%E7%9A%84", token_);  // 的
  ASSERT_EQ(page.status, 200);
  EXPECT_EQ(page.json["items"].size(), 50u);
  EXPECT_TRUE(page.json.contains("next_cursor"));
  EXPECT_EQ(page.json["items"][0]["snippet"], "常见<mark>的</mark>词 common words");
  // Paging through every hit reaches the oldest note, found among thousands.
  size_t total = page.json["items"].size();
  std::string cursor = page.json.value("next_cursor", "");
  bool sawOldest = false;
  for (int guard = 0; !cursor.empty() && guard < 100; ++guard) {
    Reply next = server().get("/notes?q=%E7%9A%84&cursor=" + cursor, token_);
    for (auto& item : next.json["items"]) sawOldest = sawOldest || item["id"] == ids_["kv"];
    total += next.json["items"].size();
    cursor = next.json.value("next_cursor", "");
  }
  EXPECT_EQ(total, 2051u);
  EXPECT_TRUE(sawOldest);
  // Common terms mixed with rare ones, through whichever path each takes.
  EXPECT_EQ(search("的 实现"), std::vector<std::string>{"kv"});
  EXPECT_EQ(search("common 学习"), std::vector<std::string>{});
  EXPECT_EQ(server().get("/notes?q=%E5%B8%B8%E8%A7%81%20words", token_).json["items"].size(), 50u);
}

// One or two Latin letters or digits go through the character index, which holds every letter
// and neighbouring pair: found anywhere in a word, in any case, and forgotten when edited away.
TEST_F(SearchTest, ShortLatinAndDigitTermsAreFoundInsideWords) {
  ids_["5g"] =
      createNote(token_, {{"title", "5G 网络"}, {"body_md", "x86-64 assembly, C++"}})["id"];
  struct Case {
    const char* q;
    std::vector<std::string> found;
  } cases[] = {
      {"5g", {"5g"}},       {"G", {"5g", "en", "kv", "rag"}},
      {"86", {"5g"}},       {"x8", {"5g"}},
      {"c+", {"5g"}},       {"6-", {"5g"}},
      {"qz", {}},           {"AI", {"en"}},
      {"ge", {"en", "kv"}}, {"ai 5", {}},
      {"mb 5g", {"5g"}},    {"s 网络", {"5g"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> want = c.found;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(search(c.q), want) << c.q;
  }
  Reply note = server().get("/notes/" + ids_["5g"], token_);
  ASSERT_EQ(
      server()
          .patch("/notes/" + ids_["5g"],
                 {{"title", "网络"}, {"body_md", "无"}, {"version", note.json["version"]}}, token_)
          .status,
      200);
  EXPECT_EQ(search("5g"), std::vector<std::string>{});
  EXPECT_EQ(search("86"), std::vector<std::string>{});
}

}  // namespace
}  // namespace notes::test
