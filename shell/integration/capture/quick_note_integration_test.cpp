// The quick note in the real shell with the real UI and the real notes
// server: after signing in, Ctrl+Alt+N brings the hidden window back with the
// keyboard in the composer, and what is typed then is sent by Enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "integration/desktop_session.h"

// X11 last: its macros (None, Bool, Status) clash with GoogleTest's names.
#include "integration/x11_windows.h"

namespace pennory::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr char kEmail[] = "quick@example.com";
constexpr char kPassword[] = "quick-note-password";

// "http://127.0.0.1:8780/api/v1" -> "127.0.0.1:8780": the address the shell's
// UI talks to, so the test server listens there.
std::string listen_address() {
  std::string url(PENNORY_SERVICE_URL);
  const auto start = url.find("://");
  const std::string rest = start == std::string::npos ? url : url.substr(start + 3);
  return rest.substr(0, rest.find('/'));
}

std::string shell_quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a command and answers its standard output.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class QuickNoteShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PENNORY_REAL_UI) GTEST_SKIP() << "the shell was built without a web build (run make web)";
    data_ = session_.root() / "server-data";
    const std::string add = "printf %s " + shell_quote(kPassword) + " | " +
                            shell_quote(NOTES_SERVER_BIN) + " user add --data " +
                            shell_quote(data_.string()) + " --email " + kEmail + " >" +
                            shell_quote((session_.root() / "user-add.log").string()) + " 2>&1";
    ASSERT_EQ(std::system(add.c_str()), 0) << log("user-add");
    // The address is fixed by the build, so another run of this test from the
    // same build folder may hold it for a while: start again until it is free.
    auto started = std::chrono::steady_clock::now() - 1h;
    ASSERT_TRUE(eventually(
        [&] {
          if (log("server").find("listening on") != std::string::npos) return true;
          const bool ended = server_.pid() < 0 || server_.wait_for(0ms).has_value();
          if (ended && std::chrono::steady_clock::now() - started > 1s) {
            started = std::chrono::steady_clock::now();
            server_ = session_.spawn_args({NOTES_SERVER_BIN, "serve", "--data", data_.string(),
                                           "--listen", listen_address(), "--log-requests"},
                                          session_.root() / "server.log");
          }
          return false;
        },
        120s))
        << "the server must be able to listen on " << listen_address() << ":\n"
        << log("server");
  }

  std::string log(const std::string& name) const {
    return read_text(session_.root() / (name + ".log"));
  }

  int x_tool(const std::string& args) const {
    return std::system(("DISPLAY=" + session_.display() + " xdotool " + args).c_str());
  }

  bool server_saw(const std::string& line) const {
    return log("server").find(line) != std::string::npos;
  }

  size_t count_in_server_log(const std::string& line) const {
    const std::string text = log("server");
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
      ++count;
    return count;
  }

  // Until the server's log has not grown for a second: the page's loads
  // after a step are over.
  void wait_until_server_quiet() const {
    auto size = log("server").size();
    auto since = std::chrono::steady_clock::now();
    eventually(
        [&] {
          const auto now_size = log("server").size();
          if (now_size != size) {
            size = now_size;
            since = std::chrono::steady_clock::now();
          }
          return std::chrono::steady_clock::now() - since > 1s;
        },
        20s);
  }

  json api(const std::string& method, const std::string& path, const std::string& body = "",
           const std::string& token = "") const {
    std::string command = "curl -s -X " + method + " -H 'Content-Type: application/json'";
    if (!token.empty()) command += " -H " + shell_quote("Authorization: Bearer " + token);
    if (!body.empty()) command += " --data " + shell_quote(body);
    command += " " + shell_quote(std::string(PENNORY_SERVICE_URL) + path);
    return json::parse(run(command), nullptr, false);
  }

  DesktopSession session_;
  fs::path data_;
  Child server_;
};

TEST_F(QuickNoteShellTest, CtrlAltNFromAHiddenWindowTypesIntoTheComposerAndEnterSends) {
  Child shell = session_.spawn(PENNORY_SHELL_BIN, session_.root() / "shell.log");
  X11Display x(session_.display());
  auto window = [&] { return x.find("Pennory"); };
  ASSERT_TRUE(eventually([&] { return window() && window()->viewable; }, 60s)) << log("shell");
  // The sign-in screen asks the server for its sign-in options once it shows.
  ASSERT_TRUE(eventually([&] { return server_saw("GET /api/v1/auth/config"); }, 60s))
      << log("server") << log("shell");
  // Keys go where the pointer is on a display without a window manager.
  ASSERT_EQ(x_tool("mousemove --window " + std::to_string(window()->id) + " 40 40"), 0);

  // Signing in by keyboard: the address field has the focus on a wide window.
  ASSERT_EQ(x_tool(std::string("type --delay 20 ") + kEmail), 0);
  wait_until_server_quiet();
  ASSERT_EQ(x_tool("key Tab"), 0);
  ASSERT_EQ(x_tool(std::string("type --delay 20 ") + kPassword), 0);
  ASSERT_EQ(x_tool("key Return"), 0);
  ASSERT_TRUE(eventually([&] { return server_saw("POST /api/v1/auth/login 200"); }, 30s))
      << log("server");
  // The landing inbox has loaded its list.
  ASSERT_TRUE(eventually([&] { return server_saw("GET /api/v1/notes 200"); }, 30s))
      << log("server");

  // Closed, the window only hides; the shortcut brings it back on "#/memo".
  // Two note listings follow, in either order: the shown window reloads the
  // workspace (its inbox count is one), and the quick-note screen lists its
  // recent notes once it is there. Only after both, and once the page's loads
  // are over, may the test type: keys typed while the inbox still shows go
  // nowhere, and so do keys that reach the engine before the window's focus
  // does, which a loaded machine delivers late.
  wait_until_server_quiet();
  x.request_close(window()->id);
  ASSERT_TRUE(eventually([&] { return !window()->viewable; })) << log("shell");
  const size_t listings = count_in_server_log("GET /api/v1/notes 200");
  ASSERT_EQ(x_tool("key ctrl+alt+n"), 0);
  ASSERT_TRUE(eventually([&] { return window()->viewable; })) << log("shell");
  ASSERT_TRUE(
      eventually([&] { return count_in_server_log("GET /api/v1/notes 200") >= listings + 2; }, 30s))
      << log("server");

  // Typed without a click: the keyboard is already in the composer.
  wait_until_server_quiet();
  ASSERT_EQ(x_tool("type --delay 20 'from the shortcut'"), 0);
  ASSERT_EQ(x_tool("key Return"), 0);
  ASSERT_TRUE(eventually([&] { return server_saw("POST /api/v1/notes 201"); }, 30s))
      << log("server") << log("shell");

  // Once more from a hidden window already on "#/memo", left with the
  // keyboard in the tag field: no route change at all, and still the text
  // field takes what is typed.
  wait_until_server_quiet();
  ASSERT_EQ(x_tool("key Tab"), 0);
  x.request_close(window()->id);
  ASSERT_TRUE(eventually([&] { return !window()->viewable; })) << log("shell");
  ASSERT_EQ(x_tool("key ctrl+alt+n"), 0);
  ASSERT_TRUE(eventually([&] { return window()->viewable; })) << log("shell");
  wait_until_server_quiet();
  ASSERT_EQ(x_tool("type --delay 20 'second time'"), 0);
  ASSERT_EQ(x_tool("key Return"), 0);

  const json login =
      api("POST", "/auth/login", json{{"email", kEmail}, {"password", kPassword}}.dump());
  ASSERT_TRUE(login.contains("token")) << login.dump();
  const std::string token = login["token"].get<std::string>();
  json memos;
  auto bodies = [&] {
    std::vector<std::string> out;
    memos = api("GET", "/notes?kind=memo&status=inbox", "", token);
    for (const auto& item : memos.value("items", json::array())) {
      json note = api("GET", "/notes/" + item.value("id", ""), "", token);
      out.push_back(note.value("body_md", ""));
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_TRUE(eventually(
      [&] {
        return bodies() == std::vector<std::string>{"from the shortcut", "second time"};
      },
      30s))
      << memos.dump() << log("server");
  const json first = memos["items"].back();
  EXPECT_EQ(first.value("source_app", ""), "manual");
  shell.terminate();
  EXPECT_TRUE(shell.wait_for(30s).has_value());
}

}  // namespace
}  // namespace pennory::testing
