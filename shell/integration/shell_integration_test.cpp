// The real shell binary with the fixture UI, under a private Xvfb with private
// XDG folders per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "integration/desktop_session.h"
#include "integration/x11_windows.h"

namespace pennory::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Passed to X11Display::find to pick the shell's window out of the display.
constexpr char kWindowClass[] = "Pennory";
constexpr char kReportPrefix[] = "https://report.pennory.test/";

// GoogleTest builds a new fixture object for each test, so URLs, logs and window state never carry
// over from one test to the next.
class ShellUnderXvfb : public ::testing::Test {
 protected:
  // Keep the returned Child in a local for as long as the shell should run, because its destructor
  // kills the process.
  Child start_shell(const std::string& log_name) {
    return session_.spawn(PENNORY_FIXTURE_BIN, session_.root() / log_name);
  }
  std::string log(const std::string& name) const { return read_text(session_.root() / name); }

  // The JSON the fixture page reported under `name`, if it arrived.
  std::optional<json> report(const std::string& name) const {
    // The "?" closes the name, so a lookup for "done" cannot match a longer name that starts with
    // "done". What follows it is the percent-encoded JSON.
    const std::string prefix = kReportPrefix + name + "?";
    for (const auto& url : session_.opened_urls()) {
      // The first match wins, so a later report under the same name is not seen here. Malformed
      // JSON throws and fails the test.
      if (url.rfind(prefix, 0) == 0) return json::parse(url_decode(url.substr(prefix.size())));
    }
    return std::nullopt;
  }

  // Looks the window up again on each call, so that polling lambdas see its current geometry and
  // visibility.
  std::optional<WindowInfo> window(X11Display& x) { return x.find(kWindowClass); }

  // Locals of a test body are destroyed before this member, so a shell still running is killed
  // before its display goes away.
  DesktopSession session_;
};

// These two build the envelope the page reports for a bridge call. Comparing whole objects also
// catches extra or missing keys, and fulfilled(nullptr) demands a "value" key holding null.
json fulfilled(json value) { return json{{"ok", true}, {"value", std::move(value)}}; }
json rejected(std::string error) { return json{{"ok", false}, {"error", std::move(error)}}; }

TEST_F(ShellUnderXvfb, PackedPageRunsUnderTheShellRules) {
  Child shell = start_shell("shell.log");
  // Waiting for either report ends the wait at once when the page fails, instead of using up the
  // 60 seconds.
  ASSERT_TRUE(eventually([&] { return report("results") || report("failed"); }, 60s))
      << log("shell.log");
  // The streamed part is evaluated only when the assertion fails, which is exactly when the report
  // exists to be dereferenced.
  ASSERT_FALSE(report("failed")) << report("failed")->dump();
  json r = *report("results");

  // Content-security policy: the hashed inline script ran, an unhashed one and
  // a fetch to another origin were blocked.
  EXPECT_EQ(r["hashedInline"], true);
  EXPECT_EQ(r["unhashedInline"], false);
  EXPECT_EQ(r["foreignFetch"]["ok"], false);
  // Searching the dumped text finds a directive wherever it stands in the reported value.
  std::string violations = r["violations"].dump();
  EXPECT_NE(violations.find("script-src"), std::string::npos) << violations;
  EXPECT_NE(violations.find("connect-src http://127.0.0.1:9/other-origin"), std::string::npos)
      << violations;

  // The start script and the bridge.
  EXPECT_EQ(r["platform"], "linux");
  EXPECT_EQ(r["platformFrozen"], true);
  EXPECT_EQ(r["bridgeFrozen"], true);
  EXPECT_EQ(r["appVersion"], fulfilled("0.6.0"));
  EXPECT_EQ(r["appVersionNoArgs"], fulfilled("0.6.0"));
  EXPECT_EQ(r["openUrl"], rejected("命令未被允许"));
  EXPECT_EQ(r["unknownCommand"], rejected("命令未被允许"));
  EXPECT_EQ(r["setUiLang"], fulfilled(nullptr));
  EXPECT_EQ(r["setUiLangBadArgs"]["ok"], false);
  EXPECT_EQ(r["updateStatus"], fulfilled(nullptr));

  // Serving: unknown paths answer the application page with its policy;
  // scripts are served as JavaScript; the origin is a secure context with
  // working storage.
  EXPECT_EQ(r["unknownPath"]["status"], 200);
  EXPECT_EQ(r["unknownPath"]["isIndex"], true);
  EXPECT_NE(r["unknownPath"]["csp"].get<std::string>().find("frame-src 'none'"), std::string::npos);
  // rfind with position 0 tests for a prefix, so a charset parameter after the type is accepted.
  EXPECT_EQ(r["scriptType"].get<std::string>().rfind("text/javascript", 0), 0u);
  EXPECT_EQ(r["secureContext"], true);
  EXPECT_EQ(r["localStorage"], "kept");

  // Links, new-window targets, window.open and location.assign reach the
  // system browser; the page stays (same load reports again); mailto is
  // dropped with its log line; the refused open_url opened nothing.
  ASSERT_TRUE(eventually([&] { return report("done").has_value(); }, 30s)) << log("shell.log");
  // An equal loadId means the page that sent "results" also sent "done", with no navigation
  // between them.
  EXPECT_EQ((*report("done"))["loadId"], r["loadId"]);
  const std::vector<std::string> expected = {
      "https://example.com/clicked", "https://example.com/blank-target",
      "https://example.com/window-open", "https://example.com/assigned"};
  // The four addresses may arrive in any order and mixed with report URLs, so each is searched for
  // separately.
  ASSERT_TRUE(eventually([&] {
    auto urls = session_.opened_urls();
    for (const auto& e : expected) {
      if (std::find(urls.begin(), urls.end(), e) == urls.end()) return false;
    }
    return true;
  })) << json(session_.opened_urls()).dump(1);
  auto urls = session_.opened_urls();
  EXPECT_EQ(std::count(urls.begin(), urls.end(), "https://example.com/open-url"), 0);
  EXPECT_EQ(std::count(urls.begin(), urls.end(), "https://example.com/window-open"), 1);
  // The newline straight after "mailto" checks that the log line ends with the scheme and does not
  // show the address.
  EXPECT_NE(log("shell.log").find("已拦截非 http(s) 链接: mailto\n"), std::string::npos)
      << log("shell.log");

  // A real pointer click on the first link (a full-width block below the heading).
  X11Display x(session_.display());
  ASSERT_TRUE(window(x));
  const std::string id = std::to_string(window(x)->id);
  // With --window the coordinates count from the window's own corner, so the click does not depend
  // on where the window was placed.
  Child move_and_click =
      session_.spawn_args({"xdotool", "mousemove", "--window", id, "300", "150", "click", "1"},
                          session_.root() / "xdotool.log");
  // A timeout yields an empty optional, which never equals 0, so this fails on a hang as well as
  // on an error code.
  EXPECT_EQ(move_and_click.wait_for(30s), 0) << log("xdotool.log");
  // The page's own scripted click gave the first "clicked" entry, so the pointer click must bring
  // the count to 2.
  EXPECT_TRUE(eventually([&] {
    auto now = session_.opened_urls();
    return std::count(now.begin(), now.end(), "https://example.com/clicked") == 2;
  })) << json(session_.opened_urls()).dump(1);
  EXPECT_EQ((*report("done"))["loadId"], r["loadId"]);
}

TEST_F(ShellUnderXvfb, CloseHidesAndSecondStartShowsTheRunningWindow) {
  Child first = start_shell("first.log");
  X11Display x(session_.display());
  // The window can exist before it is mapped, so both conditions are polled.
  ASSERT_TRUE(eventually([&] { return window(x) && window(x)->viewable; }, 60s))
      << log("first.log");
  // First start without a state file: 1200 x 800, centred on 1600 x 1200.
  auto shown = *window(x);
  // Centring gives x = (1600 - 1200) / 2 = 200 and y = (1200 - 800) / 2 = 200.
  EXPECT_EQ(shown.width, 1200);
  EXPECT_EQ(shown.height, 800);
  EXPECT_EQ(shown.x, 200);
  EXPECT_EQ(shown.y, 200);

  const auto state_file = session_.config_dir() / ".window-state.json";
  // Checked before the close request, so that the file's later appearance can be put down to
  // closing.
  EXPECT_FALSE(std::filesystem::exists(state_file));
  x.request_close(shown.id);
  // The window must still be found but not be viewable: hidden, not destroyed.
  ASSERT_TRUE(eventually([&] { return window(x) && !window(x)->viewable; }));
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(state_file); }));
  json state = json::parse(read_text(state_file));
  EXPECT_EQ(state["main"]["width"], 1200);
  EXPECT_EQ(state["main"]["height"], 800);
  EXPECT_EQ(state["main"]["x"], 200);
  EXPECT_EQ(state["main"]["y"], 200);
  EXPECT_EQ(state["main"]["maximized"], false);
  EXPECT_NE(read_text(state_file).find("\n  \"main\": {\n"), std::string::npos);  // indented
  EXPECT_FALSE(first.wait_for(0ms).has_value()) << "closing must not end the process";

  Child second = start_shell("second.log");
  // The second process has to end by itself with 0. After that the window found below can only
  // belong to the first one.
  EXPECT_EQ(second.wait_for(30s), 0) << log("second.log");
  EXPECT_TRUE(eventually([&] { return window(x) && window(x)->viewable; })) << log("first.log");
  EXPECT_FALSE(first.wait_for(0ms).has_value());

  first.terminate();
  // Death by an unhandled SIGTERM would read as 128 + 15 = 143, so 0 shows that the shell catches
  // the signal and leaves normally.
  EXPECT_EQ(first.wait_for(30s), 0) << log("first.log");
}

TEST_F(ShellUnderXvfb, StartWithoutDisplayFailsWithOneLine) {
  // The override replaces the session's own DISPLAY entry for this one process.
  Child shell = session_.spawn(PENNORY_FIXTURE_BIN, session_.root() / "shell.log", {"DISPLAY="});
  EXPECT_EQ(shell.wait_for(30s), 1);
  // Compares the whole log, so any additional line on stderr fails the test too.
  EXPECT_EQ(log("shell.log"), "启动 Pennory 桌面端失败: cannot open the display\n");
}

struct RestoreCase {
  const char* name;
  const char* file;  // content of .window-state.json
  // The geometry expected on screen, which differs from the file's numbers where the shell has to
  // correct them.
  int x, y, width, height;

  // Names the case in test listings instead of a byte dump of the struct.
  friend void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }
};

class WindowStateRestore : public ShellUnderXvfb,
                           public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(WindowStateRestore, OpensWhereTheFileSays) {
  const RestoreCase& c = GetParam();
  // An ofstream does not create missing folders, and the shell has not run yet to make its own.
  std::filesystem::create_directories(session_.config_dir());
  // The temporary stream is closed at the end of this statement, so the content is on file before
  // the shell starts.
  std::ofstream(session_.config_dir() / ".window-state.json") << c.file;
  Child shell = start_shell("shell.log");
  X11Display x(session_.display());
  ASSERT_TRUE(eventually([&] { return window(x) && window(x)->viewable; }, 60s))
      << log("shell.log");
  auto w = *window(x);
  EXPECT_EQ(w.x, c.x);
  EXPECT_EQ(w.y, c.y);
  EXPECT_EQ(w.width, c.width);
  EXPECT_EQ(w.height, c.height);
}

// Corrupt falls back to the centred default. OffScreen keeps its size but is centred: (1600 - 700)
// / 2 = 450 and (1200 - 600) / 2 = 300. BelowMinimum keeps its position while 100 x 100 grows to
// 420 x 560. The case name becomes part of the test name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowStateRestore,
    ::testing::Values(
        RestoreCase{"Saved",
                    R"({"main": {"width": 700, "height": 600, "x": 100, "y": 50, "prev_x": 100,
                        "prev_y": 50, "maximized": false, "visible": true, "decorated": true,
                        "fullscreen": false}})",
                    100, 50, 700, 600},
        RestoreCase{"Corrupt", "{\"main\": {\"width\": 7", 200, 200, 1200, 800},
        RestoreCase{"OffScreen",
                    R"({"main": {"width": 700, "height": 600, "x": 5000, "y": -3000}})", 450, 300,
                    700, 600},
        RestoreCase{"BelowMinimum", R"({"main": {"width": 100, "height": 100, "x": 10, "y": 20}})",
                    10, 20, 420, 560}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pennory::testing
