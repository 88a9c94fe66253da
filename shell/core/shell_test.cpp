/*
 * Runs a real Shell against fakes for the window system and the three features, with no display
 * needed. Each fake appends a name to g_events, and the tests compare that list to check the order
 * of calls. One FakeDesktop plays all the platform roles and keeps the created window and the
 * scheme handler, so a test can fire hooks and requests itself. The navigation policy, command
 * table, asset server and window-state file are the real ones.
 */
#include "core/shell.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/testing/temp_dir.h"

namespace pennory {
namespace {

namespace fs = std::filesystem;

// Global because the feature fakes are made inside the factories and have no link to the fixture.
// SetUp clears it, and a test clears it again after start() to see only later calls.
std::vector<std::string> g_events;  // start-up order as the fakes see it

class FakeWindow final : public platform::Window {
 public:
  FakeWindow(platform::WindowConfig config, platform::WebViewHooks hooks)
      : config(std::move(config)), hooks(std::move(hooks)) {}
  const std::string& label() const override { return config.label; }
  // Records the event and sets shown even when it then reports a failure.
  Result<void> show() override {
    g_events.push_back("window.show");
    shown = true;
    return fail_show ? Result<void>(make_error("x", "cannot show")) : Result<void>();
  }
  Result<void> hide() override {
    g_events.push_back("window.hide");
    shown = false;
    return {};
  }
  // Fails every time, so show_main_window passes its test only if it ignores the error and goes on
  // to show and focus.
  Result<void> unminimize() override {
    g_events.push_back("window.unminimize");
    return make_error("x", "ignored failure");
  }
  Result<void> focus() override {
    g_events.push_back("window.focus");
    return {};
  }
  Result<void> set_title(std::string_view) override { return {}; }
  bool visible() const override { return shown; }
  // Fixed numbers that the close test expects to find in the saved file: width 1000 and x 5.
  WindowPlacement placement() const override { return WindowPlacement{1000, 700, 5, 6}; }
  Result<void> run_script(std::string_view) override { return {}; }

  // Public so that tests can read what the shell asked for and call the hooks as a web view would.
  platform::WindowConfig config;
  platform::WebViewHooks hooks;
  bool shown = false;
  bool fail_show = false;
};

class FakeDesktop final : public platform::WindowSystem,
                          public platform::SchemeRegistry,
                          public platform::BrowserOpener,
                          public platform::MainThread,
                          public platform::Application {
 public:
  // The event is recorded before the failure check, so a refused creation still shows up in
  // g_events.
  Result<platform::Window*> create_window(const platform::WindowConfig& config,
                                          platform::WebViewHooks hooks) override {
    g_events.push_back("window.create");
    if (fail_create) return make_error("x", "no display");
    window = std::make_unique<FakeWindow>(config, std::move(hooks));
    return static_cast<platform::Window*>(window.get());
  }
  // Gives null until create_window has succeeded, which is the state show_main_window meets before
  // start().
  platform::Window* find_window(std::string_view label) override {
    return window && window->label() == label ? window.get() : nullptr;
  }
  std::vector<Rect> work_areas() const override { return {{0, 0, 1920, 1080}}; }
  // Keeps the handler for direct calls. It points into the shell, so it may be called only while
  // that shell is alive.
  void register_scheme(std::string_view scheme, platform::SchemeHandler h) override {
    g_events.push_back("scheme." + std::string(scheme));
    handler = std::move(h);
  }
  Result<void> open(std::string_view) override { return {}; }
  // Runs the task at once on the calling thread, so there is no queue to drain.
  void post(std::function<void()> task) override { task(); }
  int run() override { return 0; }
  void quit(int) override {}

  std::unique_ptr<FakeWindow> window;
  platform::SchemeHandler handler;
  bool fail_create = false;
};

class FakeUpdater final : public UpdaterFeature {
 public:
  void register_commands(CommandTable& t) override {
    g_events.push_back("updater.commands");
    t.add("update_status",
          [](const nlohmann::json&) -> Result<nlohmann::json> { return nlohmann::json(); });
  }
  void start_task() override { g_events.push_back("updater.start_task"); }
  bool try_install_pending() override { return false; }
};

class FakeTray final : public TrayFeature {
 public:
  void register_commands(CommandTable&) override { g_events.push_back("tray.commands"); }
  Result<void> build() override {
    g_events.push_back("tray.build");
    if (fail) return make_error("tray", "no tray item");
    return {};
  }
  // Static because the tray object is created inside start(), too late for a test to set a flag on
  // it. The value would carry over between tests, so SetUp resets it.
  static inline bool fail = false;
};

// Registration fails every time, so each successful start in these tests also shows that a
// shortcut failure does not end it.
class FakeShortcut final : public ShortcutFeature {
 public:
  Result<void> register_shortcut() override {
    g_events.push_back("shortcut.register");
    return make_error("grab", "BadAccess");
  }
};

// All three set in the initialiser: the default members name the real
// factories, which live in the GTK backend and are not linked into this test.
FeatureFactories fakes() {
  return FeatureFactories{
      [](Shell&) -> std::unique_ptr<UpdaterFeature> {
        g_events.push_back("updater.make");
        return std::make_unique<FakeUpdater>();
      },
      [](Shell&) -> std::unique_ptr<TrayFeature> {
        g_events.push_back("tray.make");
        return std::make_unique<FakeTray>();
      },
      [](Shell&) -> std::unique_ptr<ShortcutFeature> {
        g_events.push_back("shortcut.make");
        return std::make_unique<FakeShortcut>();
      },
  };
}

// Brotli takes the buffer's capacity in size (64) and replaces it with the number of bytes
// written, to which the string is then cut. The input length 2 leaves out the literal's
// terminating zero.
std::string compressed_page() {
  std::string out(64, '\0');
  std::size_t size = out.size();
  BrotliEncoderCompress(11, 22, BROTLI_MODE_TEXT, 2, reinterpret_cast<const uint8_t*>("hi"), &size,
                        reinterpret_cast<uint8_t*>(out.data()));
  out.resize(size);
  return out;
}
// Has to stay above kAssets: objects in one source file are initialised from top to bottom, and
// the asset keeps a view into this string.
const std::string kPage = compressed_page();
// The 2 is the decompressed size, the length of "hi", and has to change along with the text.
const PackedAsset kAssets[] = {{"/index.html", kPage, 2}};
const AssetBundle kBundle{kAssets, {}};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    FakeTray::fail = false;
  }
  std::unique_ptr<Shell> make_shell() {
    Shell::Options options;
    options.assets = &kBundle;
    options.window_state_path = dir_ / ".window-state.json";
    options.service_origin = "https://notes.example.com";
    return std::make_unique<Shell>(platform_, log_, options, fakes());
  }

  testing::TempDir tmp_{"pennory-shell"};
  const fs::path dir_ = tmp_.path();
  FakeDesktop desktop_;
  // The same object fills five roles. It is declared after desktop_, since members are initialised
  // in order of declaration.
  platform::Platform platform_{desktop_, desktop_, desktop_, desktop_, desktop_, "linux"};
  MemoryLog log_;
};

TEST_F(ShellTest, StartsInTheFixedOrder) {
  auto shell = make_shell();
  ASSERT_TRUE(shell->start().ok());
  EXPECT_EQ(g_events, (std::vector<std::string>{"updater.make", "updater.commands", "tray.make",
                                                "tray.commands", "shortcut.make", "scheme.pennory",
                                                "window.create", "window.show", "tray.build",
                                                "updater.start_task", "shortcut.register"}));
  // A shortcut failure is only logged.
  EXPECT_EQ(log_.lines(), std::vector<std::string>{
                              "注册全局快捷键 Ctrl+Alt+N 失败（可能被其他程序占用）: BadAccess"});
}

TEST_F(ShellTest, MainWindowIsTheLocalPageWithTheStartScript) {
  auto shell = make_shell();
  ASSERT_TRUE(shell->start().ok());
  const auto& config = desktop_.window->config;
  EXPECT_EQ(config.label, "main");
  EXPECT_EQ(config.title, "Pennory");
  EXPECT_EQ(config.url, "pennory://localhost/index.html");
  // The temporary folder holds no saved state, so the default size applies: 1200 by 800 fits the
  // fake's 1920 by 1080 work area, and x stays unset.
  EXPECT_EQ(config.placement.width, 1200);
  EXPECT_EQ(config.placement.height, 800);
  EXPECT_FALSE(config.placement.x);
  EXPECT_EQ(config.min_width, 420);
  EXPECT_EQ(config.min_height, 560);
  // rfind with start position 0 can match only at the beginning, so this checks that the script
  // starts with the platform object.
  EXPECT_EQ(config.start_script.rfind(
                "Object.defineProperty(window, 'CapacitorCustomPlatform', { value: "
                "Object.freeze({ name: 'linux', plugins: {} }), configurable: false, "
                "writable: false });\n",
                0),
            0u);
  EXPECT_NE(config.start_script.find("'__PENNORY_SHELL__'"), std::string::npos);
}

// Both blocks use the same desktop_, so the second one has to switch fail_create off again before
// it can reach the tray.
TEST_F(ShellTest, SetupFailuresEndTheStartWithTheirError) {
  {
    desktop_.fail_create = true;
    auto shell = make_shell();
    auto started = shell->start();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().message, "no display");
  }
  {
    desktop_.fail_create = false;
    FakeTray::fail = true;
    g_events.clear();
    auto shell = make_shell();
    auto started = shell->start();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().message, "no tray item");
    // setup() returns at the failed tray build, one step before the update task would start.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "updater.start_task"), 0);
  }
}

TEST_F(ShellTest, CloseSavesThePlacementAndHides) {
  auto shell = make_shell();
  ASSERT_TRUE(shell->start().ok());
  g_events.clear();
  desktop_.window->hooks.on_close_requested();
  // A single event shows that closing hides the window and does nothing else to it.
  EXPECT_EQ(g_events, std::vector<std::string>{"window.hide"});
  // Loads through a second WindowStateFile, so the values must have come from the disk and not
  // from the shell's memory.
  auto saved = WindowStateFile(dir_ / ".window-state.json").load("main");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 1000u);
  EXPECT_EQ(saved->x, 5);
}

TEST_F(ShellTest, ShowMainWindowRunsEveryStepDespiteFailures) {
  auto shell = make_shell();
  shell->show_main_window();  // no window yet: nothing happens
  ASSERT_TRUE(shell->start().ok());
  g_events.clear();
  shell->show_main_window();
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"window.unminimize", "window.show", "window.focus"}));
}

TEST_F(ShellTest, SchemeServesOnlyTheLocalHost) {
  auto shell = make_shell();
  ASSERT_TRUE(shell->start().ok());
  // The bundle holds only /index.html, so status 200 here means that a path without an asset of
  // its own is answered as well.
  EXPECT_EQ(desktop_.handler("localhost", "/anything").status, 200);
  EXPECT_EQ(desktop_.handler("other", "/index.html").status, 404);
}

// Calls the hook as a page would: it adds the label "main" and passes the call through
// handle_command to the command table, which runs app_version but refuses open_url.
TEST_F(ShellTest, PageCommandsGoThroughTheMainWindowsGrants) {
  auto shell = make_shell();
  ASSERT_TRUE(shell->start().ok());
  auto& hooks = desktop_.window->hooks;
  EXPECT_EQ(*hooks.on_command("app_version", nlohmann::json::object()), "0.6.0");
  EXPECT_EQ(hooks.on_command("open_url", {{"url", "https://x.example/"}}).error().message,
            "命令未被允许");
}

}  // namespace
}  // namespace pennory
