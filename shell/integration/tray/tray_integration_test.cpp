// The tray, Ctrl+Alt+N and the self-update in the real shell binary (built
// with the tray fixture page and a test update configuration), each test on
// its own Xvfb display with its own XDG folders and, where needed, its own
// session bus.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "core/testing/loopback_http_server.h"
#include "core/testing/minisign_signer.h"
#include "integration/desktop_session.h"
#include "integration/tray/fake_sni_watcher.h"
#include "integration/tray/sni_client.h"

// X11 last: its macros (None, Bool, Status) clash with GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "integration/x11_windows.h"

namespace pennory::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr char kReportPrefix[] = "https://report.pennory.test/";
constexpr char kNoTrayHost[] = "没有可用的系统托盘，程序在没有托盘图标的情况下运行";
constexpr char kShortcutFailed[] = "注册全局快捷键 Ctrl+Alt+N 失败（可能被其他程序占用）: ";

class TrayShellTest : public ::testing::Test {
 protected:
  // Windows come and go while the tests walk the tree (menus, tray plugs);
  // a request on a vanished one must not end the test process, which is
  // Xlib's default.
  TrayShellTest() {
    XSetErrorHandler(+[](Display*, XErrorEvent*) { return 0; });
  }

  // A program started through a wrapper script, so that it gets variables
  // the session does not set (the session bus, the update settings).
  Child spawn(const std::string& name, const std::string& command,
              const std::vector<std::string>& env = {}) {
    fs::path wrapper = session_.root() / (name + ".sh");
    std::ofstream out(wrapper);
    out << "#!/bin/sh\n";
    for (const auto& e : env) out << "export " << e << "\n";
    out << "exec " << command << "\n";
    out.close();
    chmod(wrapper.c_str(), 0755);
    return session_.spawn(wrapper.string(), session_.root() / (name + ".log"));
  }

  // A private session bus; answers its address.
  std::string start_bus() {
    fs::path socket = session_.root() / "run/test-bus";
    bus_address_ = "unix:path=" + socket.string();
    bus_ = spawn("bus", "dbus-daemon --session --nofork --address=" + bus_address_);
    EXPECT_TRUE(eventually([&] { return fs::exists(socket); }, 20s)) << log("bus");
    return bus_address_;
  }

  Child start_shell(const std::vector<std::string>& env = {}) {
    std::vector<std::string> all = env;
    if (!bus_address_.empty()) all.push_back("DBUS_SESSION_BUS_ADDRESS='" + bus_address_ + "'");
    return spawn("shell", std::string("'") + PENNORY_TRAY_FIXTURE_BIN + "'", all);
  }

  std::string log(const std::string& name) const {
    return read_text(session_.root() / (name + ".log"));
  }

  std::optional<json> report(const std::string& name) const {
    const std::string prefix = kReportPrefix + name + "?";
    for (const auto& url : session_.opened_urls()) {
      if (url.rfind(prefix, 0) == 0) return json::parse(url_decode(url.substr(prefix.size())));
    }
    return std::nullopt;
  }

  int x_tool(const std::string& args) const {
    return std::system(("DISPLAY=" + session_.display() + " xdotool " + args).c_str());
  }

  std::optional<WindowInfo> main_window(X11Display& x) { return x.find("Pennory"); }

  // Loads the page, then hides the window as the close button does.
  std::string load_and_hide(X11Display& x) {
    EXPECT_TRUE(eventually([&] { return report("loaded").has_value(); }, 60s)) << log("shell");
    EXPECT_TRUE(eventually([&] { return main_window(x) && main_window(x)->viewable; }));
    x.request_close(main_window(x)->id);
    EXPECT_TRUE(eventually([&] { return !main_window(x)->viewable; }));
    return report("loaded").value_or(json::object()).value("loadId", "");
  }

  DesktopSession session_;
  std::string bus_address_;
  Child bus_;
};

TEST_F(TrayShellTest, StatusNotifierItemOnThePrivateBus) {
  const std::string address = start_bus();
  FakeSniWatcher watcher(address);
  Child shell = start_shell();
  auto items = watcher.wait_for_items(60s);
  ASSERT_EQ(items.size(), 1u) << log("shell");
  SniClient sni(address, items[0]);

  EXPECT_EQ(sni.property("Id"), "'main-tray'");
  EXPECT_EQ(sni.property("Title"), "'Pennory'");
  EXPECT_EQ(sni.property("Status"), "'Active'");
  EXPECT_EQ(sni.property("ItemIsMenu"), "false");
  EXPECT_EQ(sni.property("Menu"), "'/MenuBar'");
  EXPECT_EQ(sni.property("ToolTip"), "('', [], 'Pennory', '')");
  EXPECT_EQ(sni.property("IconPixmap").rfind("[(32, 32, ", 0), 0u);

  // install_update with nothing parked fails, and has written the window
  // state first (the window has not been closed yet).
  ASSERT_TRUE(eventually([&] { return report("loaded").has_value(); }, 60s)) << log("shell");
  EXPECT_EQ((*report("loaded"))["install"], (json{{"ok", false}, {"error", "没有已下载的新版本"}}));
  EXPECT_TRUE(fs::exists(session_.config_dir() / ".window-state.json"));
  X11Display x(session_.display());
  const std::string load_id = load_and_hide(x);
  auto menu = sni.menu();
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].label, "打开Pennory");
  EXPECT_EQ(menu[1].label, "速记 (Ctrl+Alt+N)");
  EXPECT_EQ(menu[2].type, "separator");
  EXPECT_EQ(menu[3].label, "退出");
  for (const auto& e : menu) EXPECT_TRUE(e.enabled) << e.label;

  // Left click: the host calls Activate, which shows the window.
  sni.activate();
  ASSERT_TRUE(eventually([&] { return main_window(x)->viewable; })) << log("shell");
  x.request_close(main_window(x)->id);
  ASSERT_TRUE(eventually([&] { return !main_window(x)->viewable; }));

  // The memo item shows the window and switches the page without a reload;
  // the page then reports English, and the tray follows.
  const int tooltips_before = watcher.tooltip_signals();
  sni.click(menu[1].id);
  ASSERT_TRUE(eventually([&] { return report("hash-1").has_value(); }, 30s)) << log("shell");
  EXPECT_EQ((*report("hash-1"))["hash"], "#/memo");
  EXPECT_EQ((*report("hash-1"))["loadId"], load_id);
  EXPECT_TRUE(main_window(x)->viewable);
  ASSERT_TRUE(eventually([&] { return report("lang-en").has_value(); }, 30s));
  ASSERT_TRUE(eventually([&] { return sni.menu()[3].label == "Quit"; }, 10s));
  menu = sni.menu();
  EXPECT_EQ(menu[0].label, "Open Pennory");
  EXPECT_EQ(menu[1].label, "Quick note (Ctrl+Alt+N)");
  EXPECT_TRUE(watcher.wait_for_tooltip_signals(tooltips_before + 1, 10s));
  EXPECT_EQ(sni.property("ToolTip"), "('', [], 'Pennory', '')");
  EXPECT_EQ(log("shell").find(kNoTrayHost), std::string::npos) << log("shell");

  // Quit without a parked update: the process ends with 0.
  sni.click_to_quit(menu[3].id);
  EXPECT_EQ(shell.wait_for(30s), 0) << log("shell");
  EXPECT_TRUE(fs::exists(session_.config_dir() / ".window-state.json"));
}

// Every window below `w` with the given WM_CLASS instance, with its position
// on the screen.
void find_by_instance(Display* d, Window w, const std::string& name, std::vector<WindowInfo>& out) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    XClassHint hint{};
    if (XGetClassHint(d, children[i], &hint)) {
      bool match = hint.res_name && name == hint.res_name;
      XFree(hint.res_name);
      XFree(hint.res_class);
      XWindowAttributes a;
      if (match && XGetWindowAttributes(d, children[i], &a)) {
        int sx = 0, sy = 0;
        Window child = 0;
        XTranslateCoordinates(d, children[i], root, 0, 0, &sx, &sy, &child);
        out.push_back({children[i], a.map_state == IsViewable, sx, sy, a.width, a.height});
      }
    }
    find_by_instance(d, children[i], name, out);
  }
  if (children) XFree(children);
}

std::set<Window> viewable_top_levels(Display* d) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  std::set<Window> out;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return out;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) {
      out.insert(children[i]);
    }
  }
  if (children) XFree(children);
  return out;
}

TEST_F(TrayShellTest, XEmbedIconInTrayer) {
  // No session bus, so no StatusNotifierWatcher: the XEmbed fallback.
  Child trayer = spawn("trayer",
                       "trayer --edge top --align left --widthtype pixel --width 200 "
                       "--heighttype pixel --height 32 --SetDockType false");
  Display* d = XOpenDisplay(session_.display().c_str());
  ASSERT_NE(d, nullptr);
  auto tray_manager = [&] {
    return XGetSelectionOwner(d, XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False)) != None;
  };
  ASSERT_TRUE(eventually(tray_manager, 20s)) << log("trayer");

  Child shell = start_shell();
  X11Display x(session_.display());
  load_and_hide(x);
  std::vector<WindowInfo> icons;
  ASSERT_TRUE(eventually([&] {
    icons.clear();
    find_by_instance(d, DefaultRootWindow(d), "main-tray", icons);
    return icons.size() == 1 && icons[0].viewable && icons[0].width > 10;
  })) << log("shell");
  const int cx = icons[0].x + icons[0].width / 2, cy = icons[0].y + icons[0].height / 2;

  // Left click shows the window.
  x_tool("mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " click 1");
  ASSERT_TRUE(eventually([&] { return main_window(x)->viewable; })) << log("shell");

  // Right click opens the menu (a new top-level popup) and leaves the window.
  auto before = viewable_top_levels(d);
  x_tool("mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " click 3");
  ASSERT_TRUE(eventually([&] {
    auto now = viewable_top_levels(d);
    return std::any_of(now.begin(), now.end(), [&](Window w) { return !before.count(w); });
  })) << log("shell");
  x_tool("key Escape");
  EXPECT_EQ(log("shell").find(kNoTrayHost), std::string::npos) << log("shell");
  XCloseDisplay(d);
}

TEST_F(TrayShellTest, CtrlAltNShowsTheHiddenWindowOnTheMemoRoute) {
  Child shell = start_shell();
  X11Display x(session_.display());
  const std::string load_id = load_and_hide(x);
  // Neither a session bus nor an XEmbed tray here: one line, and on it goes.
  EXPECT_NE(log("shell").find(kNoTrayHost), std::string::npos) << log("shell");

  ASSERT_EQ(x_tool("key ctrl+alt+n"), 0);
  ASSERT_TRUE(eventually([&] { return main_window(x)->viewable; })) << log("shell");
  ASSERT_TRUE(eventually([&] { return report("hash-1").has_value(); }, 30s)) << log("shell");
  EXPECT_EQ((*report("hash-1"))["hash"], "#/memo");
  EXPECT_EQ((*report("hash-1"))["loadId"], load_id);
  EXPECT_EQ(log("shell").find(kShortcutFailed), std::string::npos) << log("shell");

  // A sender that lets go of Ctrl and Alt before N: the release of N still
  // re-arms the shortcut, so the next press shows the hidden window again.
  x.request_close(main_window(x)->id);
  ASSERT_TRUE(eventually([&] { return !main_window(x)->viewable; }));
  ASSERT_EQ(x_tool("keydown ctrl+alt+n keyup ctrl keyup alt keyup n"), 0);
  ASSERT_TRUE(eventually([&] { return main_window(x)->viewable; })) << log("shell");
  x.request_close(main_window(x)->id);
  ASSERT_TRUE(eventually([&] { return !main_window(x)->viewable; }));
  ASSERT_EQ(x_tool("key ctrl+alt+n"), 0);
  ASSERT_TRUE(eventually([&] { return main_window(x)->viewable; })) << log("shell");
  // The route was already the quick note: no second hash change, no reload.
  EXPECT_FALSE(report("hash-2").has_value());
  EXPECT_EQ(report("loaded")->value("loadId", ""), load_id);
}

TEST_F(TrayShellTest, ShortcutHeldByAnotherClientIsReportedAndTheShellRuns) {
  Display* other = XOpenDisplay(session_.display().c_str());
  ASSERT_NE(other, nullptr);
  KeyCode n = XKeysymToKeycode(other, XStringToKeysym("n"));
  for (unsigned int extra :
       {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)}) {
    XGrabKey(other, n, ControlMask | Mod1Mask | extra, DefaultRootWindow(other), False,
             GrabModeAsync, GrabModeAsync);
  }
  XSync(other, False);

  Child shell = start_shell();
  X11Display x(session_.display());
  ASSERT_TRUE(
      eventually([&] { return log("shell").find(kShortcutFailed) != std::string::npos; }, 60s))
      << log("shell");
  EXPECT_NE(log("shell").find(std::string(kShortcutFailed) + "BadAccess"), std::string::npos)
      << log("shell");
  ASSERT_TRUE(eventually([&] { return report("loaded").has_value(); }, 60s)) << log("shell");
  EXPECT_TRUE(main_window(x)->viewable);
  EXPECT_FALSE(shell.wait_for(0ms).has_value());
  XCloseDisplay(other);
}

TEST_F(TrayShellTest, DownloadsAVerifiedUpdateAndInstallsItOnQuit) {
  MinisignSigner signer;
  const fs::path marker = session_.root() / "installed.txt";
  const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$*\" > '" + marker.string() + ".tmp'\n" +
                             "mv '" + marker.string() + ".tmp' '" + marker.string() + "'\n";
  std::vector<std::uint8_t> package(script.begin(), script.end());
  LoopbackHttpServer server;
  server.route("/pennory-0.7.0.run", {200, script, ""});
  server.route(
      "/latest.json",
      {200,
       json{{"version", "0.7.0"},
            {"pub_date", "2026-12-01T08:00:00Z"},
            {"platforms",
             {{"linux-x86_64",
               {{"url", server.url("/pennory-0.7.0.run")}, {"signature", signer.sign(package)}}}}}}
           .dump(),
       ""});

  const std::string address = start_bus();
  FakeSniWatcher watcher(address);
  const auto started = std::chrono::steady_clock::now();
  Child shell = start_shell({"PENNORY_TEST_UPDATE_ENDPOINT='" + server.url("/latest.json") + "'",
                             "PENNORY_TEST_UPDATE_PUBKEY='" + signer.public_key() + "'"});
  auto items = watcher.wait_for_items(60s);
  ASSERT_EQ(items.size(), 1u) << log("shell");
  SniClient sni(address, items[0]);

  ASSERT_TRUE(eventually(
      [&] { return log("shell").find("发现新版本 0.7.0，后台下载") != std::string::npos; }, 60s))
      << log("shell");
  // The first check waits 10 seconds after start.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 9s);
  ASSERT_TRUE(eventually([&] { return report("parked").has_value(); }, 30s)) << log("shell");
  EXPECT_EQ((*report("parked"))["status"], "0.7.0");
  EXPECT_EQ((*report("parked"))["again"], "0.7.0");
  EXPECT_EQ((*report("loaded"))["status"], nullptr);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(server.requests(),
            (std::vector<std::string>{"GET /latest.json|application/json",
                                      "GET /pennory-0.7.0.run|application/octet-stream"}));

  sni.click_to_quit(sni.id_of("退出"));
  EXPECT_EQ(shell.wait_for(30s), 0) << log("shell");
  ASSERT_TRUE(eventually([&] { return fs::exists(marker); }, 20s)) << log("shell");
  EXPECT_EQ(read_text(marker), "--passive\n");
  EXPECT_EQ(log("shell").find("检查更新失败"), std::string::npos) << log("shell");
  EXPECT_EQ(log("shell").find("安装更新失败"), std::string::npos) << log("shell");
}

}  // namespace
}  // namespace pennory::testing
