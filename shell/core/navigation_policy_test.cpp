#include "core/navigation_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pennory {
namespace {

class RecordingOpener final : public platform::BrowserOpener {
 public:
  Result<void> open(std::string_view url) override {
    opened.emplace_back(url);
    if (fail) return make_error("spawn", "no handler for https");
    return {};
  }
  std::vector<std::string> opened;
  bool fail = false;
};

struct Row {
  const char* url;
  bool allowed;
  const char* opened;    // handed to the browser, or nullptr
  const char* log_line;  // standard-error line, or nullptr
};

class NavigationPolicyTest : public ::testing::TestWithParam<Row> {};

// Local app scheme "pennory", local app host "localhost"; WebKitGTK serves the
// packed UI only under the custom scheme.
TEST_P(NavigationPolicyTest, DecidesEachTarget) {
  const Row& row = GetParam();
  RecordingOpener opener;
  MemoryLog log;
  NavigationPolicy policy({"pennory", "localhost", false}, opener, log);

  auto decision = policy.on_navigation(row.url);

  EXPECT_EQ(decision == NavigationDecision::kAllow, row.allowed) << row.url;
  if (row.opened) {
    EXPECT_EQ(opener.opened, std::vector<std::string>{row.opened});
  } else {
    EXPECT_TRUE(opener.opened.empty()) << opener.opened.front();
  }
  if (row.log_line) {
    EXPECT_EQ(log.lines(), std::vector<std::string>{row.log_line});
  } else {
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NavigationPolicyTest,
    ::testing::Values(
        // The packed UI under the local scheme: any port, path, query or fragment.
        Row{"pennory://localhost/index.html", true, nullptr, nullptr},
        Row{"pennory://localhost/#/memo", true, nullptr, nullptr},
        Row{"pennory://localhost:8080/other/path?q=1", true, nullptr, nullptr},
        Row{"PENNORY://localhost/", true, nullptr, nullptr},
        // Another host under the local scheme is not the packed UI.
        Row{"pennory://evil.example/", false, nullptr, "已拦截非 http(s) 链接: pennory"},
        Row{"pennory:/index.html", false, nullptr, "已拦截非 http(s) 链接: pennory"},
        // Web addresses leave for the system browser, unchanged.
        Row{"https://notes.example.com/files/1?download=1", false,
            "https://notes.example.com/files/1?download=1", nullptr},
        Row{"http://127.0.0.1:8780/api/v1/x", false, "http://127.0.0.1:8780/api/v1/x", nullptr},
        Row{"HTTPS://Example.com/A", false, "HTTPS://Example.com/A", nullptr},
        // http(s) on the local app host would load a real local server, not the
        // packed UI, so it leaves for the browser too.
        Row{"https://localhost/index.html", false, "https://localhost/index.html", nullptr},
        Row{"http://localhost:3000/", false, "http://localhost:3000/", nullptr},
        // The empty page, exactly.
        Row{"about:blank", true, nullptr, nullptr},
        Row{"about:blank#x", false, nullptr, "已拦截非 http(s) 链接: about"},
        Row{"about:srcdoc", false, nullptr, "已拦截非 http(s) 链接: about"},
        // Everything else is dropped with the scheme alone in the log.
        Row{"mailto:someone@example.com", false, nullptr, "已拦截非 http(s) 链接: mailto"},
        Row{"tel:+123", false, nullptr, "已拦截非 http(s) 链接: tel"},
        Row{"file:///etc/passwd", false, nullptr, "已拦截非 http(s) 链接: file"},
        Row{"blob:pennory://localhost/1234", false, nullptr, "已拦截非 http(s) 链接: blob"},
        Row{"data:text/html,<b>x</b>", false, nullptr, "已拦截非 http(s) 链接: data"},
        Row{"javascript:alert(1)", false, nullptr, "已拦截非 http(s) 链接: javascript"},
        Row{"JavaScript:alert(1)", false, nullptr, "已拦截非 http(s) 链接: javascript"},
        Row{"ftp://example.com/", false, nullptr, "已拦截非 http(s) 链接: ftp"}));

TEST(NavigationPolicy, ServedOverHttpAllowsTheLocalHostExactly) {
  RecordingOpener opener;
  MemoryLog log;
  NavigationPolicy policy({"pennory", "app.localhost", true}, opener, log);

  EXPECT_EQ(policy.on_navigation("https://app.localhost/index.html"), NavigationDecision::kAllow);
  EXPECT_EQ(policy.on_navigation("http://app.localhost:81/x"), NavigationDecision::kAllow);
  EXPECT_EQ(policy.on_navigation("https://sub.app.localhost/"), NavigationDecision::kRefuse);
  EXPECT_EQ(policy.on_navigation("https://app.localhost.evil.com/"), NavigationDecision::kRefuse);
  EXPECT_EQ(opener.opened.size(), 2u);
}

TEST(NavigationPolicy, NewWindowNeverOpensAWindowAndHandsWebAddressesOver) {
  RecordingOpener opener;
  MemoryLog log;
  NavigationPolicy policy({"pennory", "localhost", false}, opener, log);

  policy.on_new_window("https://example.com/popup");
  policy.on_new_window("mailto:a@b.c");
  // Even the packed UI itself opens no second window.
  policy.on_new_window("pennory://localhost/index.html");

  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.com/popup"});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"已拦截非 http(s) 链接: mailto",
                                                   "已拦截非 http(s) 链接: pennory"}));
}

TEST(NavigationPolicy, OpenerFailureIsLoggedWithItsError) {
  RecordingOpener opener;
  opener.fail = true;
  MemoryLog log;
  NavigationPolicy policy({"pennory", "localhost", false}, opener, log);

  EXPECT_EQ(policy.on_navigation("https://example.com/"), NavigationDecision::kRefuse);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"打开外部链接失败: no handler for https"});
}

}  // namespace
}  // namespace pennory
