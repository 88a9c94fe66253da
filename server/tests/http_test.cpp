// The HTTP surface: CORS, error bodies, body limits and the served UI.
#include <filesystem>
#include <fstream>

#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

class HttpTest : public ApiTest {};

TEST_F(HttpTest, CorsAllowsTheAppOriginAndLoopbackOnly) {
  struct Case {
    const char* origin;
    bool allowed;
  } cases[] = {
      {"pennory://localhost", true},       {"http://127.0.0.1:5173", true},
      {"http://localhost:8780", true},     {"http://[::1]:3000", true},
      {"https://evil.example", false},     {"http://127.0.0.1.evil.example", false},
      {"pennory://localhost.evil", false}, {"null", false},
  };
  for (const Case& c : cases) {
    auto cli = server().client();
    httplib::Headers h{{"Origin", c.origin},
                       {"Access-Control-Request-Method", "PATCH"},
                       {"Access-Control-Request-Headers", "authorization,content-type"}};
    auto pre = cli.Options("/api/v1/notes/x", h);
    ASSERT_TRUE(pre) << c.origin;
    EXPECT_EQ(pre->status, 204);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
        << c.origin;
    auto get = cli.Get("/api/v1/auth/config", httplib::Headers{{"Origin", c.origin}});
    EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
        << c.origin;
    EXPECT_EQ(get->get_header_value("Access-Control-Allow-Credentials"), "");
  }
}

TEST_F(HttpTest, ErrorsAreJsonBodies) {
  const std::string token = server().newUserToken("h@example.com");
  struct Case {
    const char* method;
    const char* path;
    std::string body;
    int status;
    const char* code;
  } cases[] = {
      {"GET", "/no/such/thing", "", 404, "not_found"},
      {"PUT", "/notes", "{}", 405, "method_not_allowed"},
      {"POST", "/notes", "{oops", 400, "invalid_json"},
      {"POST", "/notes", "[1]", 400, "invalid_json"},
      {"POST", "/notes", R"({"kind":"poem"})", 400, "invalid_request"},
      {"POST", "/notes", R"({"title":7})", 400, "invalid_request"},
      {"POST", "/notes", "{\"body_md\":\"" + std::string(3 * 1024 * 1024, 'x') + "\"}", 413,
       "payload_too_large"},
  };
  for (const Case& c : cases) {
    Reply r = server().send(c.method, c.path, c.body, token);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(r.code(), c.code) << c.method << " " << c.path;
    EXPECT_FALSE(r.json["error"].value("message", "").empty());
    EXPECT_NE(r.header("Content-Type").find("application/json"), std::string::npos);
  }
}

class WebTest : public ApiTest {
 protected:
  std::vector<std::string> serverArgs() const override {
    namespace fs = std::filesystem;
    web_ = (fs::temp_directory_path() / ("notes-web-" + std::to_string(::getpid()))).string();
    fs::create_directories(web_ + "/assets");
    std::ofstream(web_ + "/index.html") << "<!doctype html><title>app</title>";
    std::ofstream(web_ + "/assets/app-1.js") << "console.log(1)";
    std::ofstream(web_ + "/logo.svg") << "<svg/>";
    std::ofstream(fs::path(web_).parent_path() / "outside.txt") << "secret";
    return {"--web", web_};
  }
  void TearDown() override { std::filesystem::remove_all(web_); }
  mutable std::string web_;
};

TEST_F(WebTest, ServesTheUiWithItsRoutesFallingBackToIndex) {
  auto cli = server().client();
  struct Case {
    const char* path;
    int status;
    const char* type;
    const char* body;
  } cases[] = {
      {"/", 200, "text/html", "<!doctype html>"},
      {"/settings/tokens", 200, "text/html", "<!doctype html>"},
      {"/assets/app-1.js", 200, "text/javascript", "console.log(1)"},
      {"/logo.svg", 200, "image/svg+xml", "<svg/>"},
      {"/assets/missing.js", 404, "text/plain", ""},
      {"/../outside.txt", 200, "text/html", "<!doctype html>"},
      {"/%2e%2e/outside.txt", 200, "text/html", "<!doctype html>"},
  };
  for (const Case& c : cases) {
    auto r = cli.Get(c.path);
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(r->status, c.status) << c.path;
    EXPECT_EQ(r->get_header_value("Content-Type").rfind(c.type, 0), 0u) << c.path;
    EXPECT_EQ(r->body.rfind(c.body, 0), 0u) << c.path;
    EXPECT_EQ(r->body.find("secret"), std::string::npos) << c.path;
  }
  // API paths never fall back to the page.
  auto api = cli.Get("/api/v1/nothing");
  EXPECT_EQ(api->status, 404);
  EXPECT_NE(api->body.find("not_found"), std::string::npos);
}

}  // namespace
}  // namespace notes::test
