/*
 * Tests the command table with the built-in commands, placeholder handlers and the real
 * main-window grants. The fixture fills a fresh table before each of its tests, so these differ
 * only in window label, command and arguments. The last test calls string_argument directly,
 * without a table.
 */
#include "core/command_table.h"

#include <gtest/gtest.h>

#include "core/builtin_commands.h"
#include "core/main_window_permissions.h"

namespace pennory {
namespace {

// Records each address instead of starting a browser, so a test can assert that nothing was
// opened.
class NullOpener final : public platform::BrowserOpener {
 public:
  Result<void> open(std::string_view url) override {
    opened.emplace_back(url);
    return {};
  }
  std::vector<std::string> opened;
};

// The main window's table as the shell builds it, with stand-ins for the
// features' commands.
class MainWindowCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    add_builtin_commands(table_, policy_);
    for (const char* name : {"set_ui_lang", "update_status", "install_update"}) {
      // name points at a string literal, so the captured pointer stays valid after the loop.
      table_.add(name, [name](const nlohmann::json&) -> Result<nlohmann::json> {
        return nlohmann::json(name);
      });
    }
    table_.add("plugin:window|close",
               [](const nlohmann::json&) -> Result<nlohmann::json> { return nlohmann::json(); });
    grant_main_window_commands(table_);
  }

  NullOpener opener_;
  MemoryLog log_;
  // Built from opener_ and log_, so it is declared after them. table_ holds a handler that refers
  // to this policy and therefore comes last.
  NavigationPolicy policy_{{"pennory", "localhost", false}, opener_, log_};
  CommandTable table_;
};

TEST_F(MainWindowCommands, GrantedCommandsRun) {
  auto version = table_.invoke("main", "app_version", nlohmann::json::object());
  ASSERT_TRUE(version.ok());
  EXPECT_EQ(*version, "0.6.0");
  for (const char* name : {"set_ui_lang", "update_status", "install_update"}) {
    auto answer = table_.invoke("main", name, nlohmann::json::object());
    ASSERT_TRUE(answer.ok()) << name;
    EXPECT_EQ(*answer, name);
  }
}

TEST_F(MainWindowCommands, EverythingElseIsRefusedWithOneFixedText) {
  // Two registered commands without a grant, an unknown name and an empty name must be
  // indistinguishable to the caller.
  for (const char* name : {"open_url", "plugin:window|close", "no_such_command", ""}) {
    auto answer = table_.invoke("main", name, {{"url", "https://example.com/"}});
    ASSERT_FALSE(answer.ok()) << name;
    EXPECT_EQ(answer.error().message, "命令未被允许") << name;
  }
  EXPECT_TRUE(opener_.opened.empty()) << "a refused open_url must open nothing";
}

TEST_F(MainWindowCommands, OtherWindowsHaveNoGrants) {
  auto answer = table_.invoke("popup", "app_version", nlohmann::json::object());
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error().message, "命令未被允许");
}

TEST_F(MainWindowCommands, ArgumentsMustBeAnObject) {
  // app_version is granted, so the call passes the permission check and fails on the array.
  auto answer = table_.invoke("main", "app_version", nlohmann::json::array());
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error().code, "invalid_argument");
}

TEST(StringArgument, MissingOrWrongTypeIsTheArgumentError) {
  EXPECT_EQ(*string_argument({{"lang", "en"}}, "set_ui_lang", "lang"), "en");
  // Covers an absent key, a number, a null, and "Lang", which counts as absent because keys are
  // case-sensitive.
  for (const auto& args : {nlohmann::json::object(), nlohmann::json{{"lang", 1}},
                           nlohmann::json{{"lang", nullptr}}, nlohmann::json{{"Lang", "en"}}}) {
    auto lang = string_argument(args, "set_ui_lang", "lang");
    ASSERT_FALSE(lang.ok()) << args.dump();
    EXPECT_EQ(lang.error().message, "命令参数无效: set_ui_lang.lang");
  }
}

}  // namespace
}  // namespace pennory
