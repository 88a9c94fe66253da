/*
 * Checks the tray logic against a fake backend and a list of recorded calls, with no window
 * system. The backend logs what is created, and the fixture's actions log what the controller asks
 * of the shell. Tests compare these lists whole, so a missing, extra or reordered call fails.
 * Those about menu events, clicks and the shortcut never create a tray, since these paths use
 * nothing but the actions.
 */
#include "core/tray/tray_controller.h"

#include <gtest/gtest.h>

#include "core/tray/tray_labels.h"

namespace pennory::tray {
namespace {

using platform::TrayButton;
using platform::TrayButtonState;
using platform::TrayEvent;
using platform::TrayEventKind;

class FakeItem : public platform::TrayItem {
 public:
  FakeItem(std::string id, std::string label) : id_(std::move(id)), label(std::move(label)) {}
  const std::string& id() const override { return id_; }
  void set_label(std::string_view l) override { label = l; }
  std::string id_;
  std::string label;
};

class FakeIcon : public platform::TrayIcon {
 public:
  // The tooltip is initialised from the member spec, not from the moved-from parameter, which
  // works because spec is declared first. Later changes go to `tooltip` alone, so spec keeps what
  // the controller first passed.
  explicit FakeIcon(platform::TrayIconSpec s) : spec(std::move(s)), tooltip(spec.tooltip) {}
  const std::string& id() const override { return spec.id; }
  void set_tooltip(std::string_view t) override { tooltip = t; }
  platform::TrayIconSpec spec;
  std::string tooltip;
};

class FakeBackend : public platform::TrayBackend {
 public:
  Result<std::shared_ptr<platform::TrayItem>> create_item(std::string id,
                                                          std::string label) override {
    // Logged before id is moved into the item, since its text must not be read after that.
    events.push_back("item " + id);
    auto item = std::make_shared<FakeItem>(std::move(id), std::move(label));
    // The fake shares ownership of the item, so tests can read the label after set_ui_lang has
    // changed it through the controller's handle.
    items.push_back(item);
    return std::shared_ptr<platform::TrayItem>(item);
  }
  Result<std::unique_ptr<platform::TrayIcon>> create_icon(platform::TrayIconSpec spec) override {
    // The attempt is logged even when icon_error makes it fail.
    events.push_back("icon");
    if (icon_error) return make_error("tray", *icon_error);
    auto icon = std::make_unique<FakeIcon>(std::move(spec));
    // The controller takes ownership of the icon, so this raw pointer is valid only while the
    // test's controller lives. The this-> is needed because the local variable hides the member.
    this->icon = icon.get();
    return std::unique_ptr<platform::TrayIcon>(std::move(icon));
  }
  std::vector<std::string> events;
  std::vector<std::shared_ptr<FakeItem>> items;
  FakeIcon* icon = nullptr;
  std::optional<std::string> icon_error;
};

class TrayControllerTest : public ::testing::Test {
 protected:
  // The initialisers are positional and must follow the field order of ShellActions. The title
  // goes to its own field instead of `calls`, so the call lists compared in the tests never
  // contain it.
  ShellActions actions() {
    return {
        [this] { calls.push_back("show"); },
        [this](std::string_view script) {
          calls.push_back("script " + std::string(script));
          return true;
        },
        [this](std::string_view t) { title = t; },
        [this] { calls.push_back("save"); },
        [this] {
          calls.push_back("install");
          return parked;
        },
        [this](int code) { calls.push_back("exit " + std::to_string(code)); },
    };
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (auto& item : backend.items) out.push_back(item->label);
    return out;
  }

  // The controller keeps a reference to this slot. As a fixture member it outlives the controller,
  // which is a local variable in each test.
  GuardedSlot<TrayItemHandles> items;
  FakeBackend backend;
  std::vector<std::string> calls;
  std::string title = "Pennory";
  // The answer of the fake try_install_pending, where true means that an install has taken over
  // the exit.
  bool parked = false;
};

TEST_F(TrayControllerTest, CreatesTheItemsBeforeTheIconInChinese) {
  TrayController tray(actions(), items);
  ASSERT_TRUE(tray.create_tray(backend).ok());
  // The icon must come last, because its menu is made of the item handles.
  EXPECT_EQ(backend.events,
            (std::vector<std::string>{"item open", "item memo", "item quit", "icon"}));
  EXPECT_EQ(labels(), (std::vector<std::string>{"打开Pennory", "速记 (Ctrl+Alt+N)", "退出"}));
  const auto& spec = backend.icon->spec;
  EXPECT_EQ(spec.id, "main-tray");
  EXPECT_EQ(spec.tooltip, "Pennory");
  EXPECT_FALSE(spec.menu_on_left_click);
  // An ASSERT, so that a menu of the wrong size stops the test before the indexing below.
  ASSERT_EQ(spec.menu.size(), 4u);
  EXPECT_EQ(spec.menu[0]->id(), "open");
  EXPECT_EQ(spec.menu[1]->id(), "memo");
  EXPECT_EQ(spec.menu[2], nullptr);
  EXPECT_EQ(spec.menu[3]->id(), "quit");
}

TEST_F(TrayControllerTest, IconFailureFailsTheSetup) {
  backend.icon_error = "no display";
  TrayController tray(actions(), items);
  auto ok = tray.create_tray(backend);
  ASSERT_FALSE(ok.ok());
  EXPECT_EQ(ok.error().message, "no display");
}

TEST_F(TrayControllerTest, SetUiLangPicksEnglishOnlyForExactlyEn) {
  TrayController tray(actions(), items);
  ASSERT_TRUE(tray.create_tray(backend).ok());
  const std::vector<std::string> en{"Open Pennory", "Quick note (Ctrl+Alt+N)", "Quit"};
  const std::vector<std::string> zh{"打开Pennory", "速记 (Ctrl+Alt+N)", "退出"};
  // Going from "en" to "zh" and back shows that labels change in both directions. "EN" comes right
  // after "en", so the Chinese labels expected there need a real change.
  const std::pair<const char*, const std::vector<std::string>*> cases[] = {
      {"en", &en}, {"zh", &zh}, {"en", &en}, {"EN", &zh}, {"", &zh}, {"fr", &zh}, {"en-US", &zh}};
  for (auto [lang, expected] : cases) {
    // Title and tooltip read the same in both languages, so they are cleared first to prove that
    // each call sets them again.
    title.clear();
    backend.icon->tooltip.clear();
    tray.set_ui_lang(lang);
    EXPECT_EQ(labels(), *expected) << lang;
    EXPECT_EQ(backend.icon->tooltip, "Pennory") << lang;
    EXPECT_EQ(title, "Pennory") << lang;
  }
}

// Without create_tray the slot is empty and there is no icon, so this call must get past both to
// reach the title.
TEST_F(TrayControllerTest, SetUiLangBeforeTheTrayStillSetsTheTitle) {
  TrayController tray(actions(), items);
  title.clear();
  tray.set_ui_lang("en");
  EXPECT_EQ(title, "Pennory");
  EXPECT_TRUE(backend.items.empty());
}

TEST_F(TrayControllerTest, MenuItemsRunTheirActions) {
  TrayController tray(actions(), items);
  // An unknown or empty id must do nothing. For "quit", parked is false, so the install attempt is
  // logged and the exit with code 0 still follows.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"open", {"show"}},
      {"memo", {"show", "script location.hash = '#/memo';"}},
      {"separator", {}},
      {"", {}},
      {"quit", {"save", "install", "exit 0"}},
  };
  for (const auto& [id, expected] : cases) {
    calls.clear();
    tray.on_menu_event(id);
    EXPECT_EQ(calls, expected) << id;
  }
}

TEST_F(TrayControllerTest, QuitWithAParkedUpdateLeavesTheExitToTheInstaller) {
  parked = true;
  TrayController tray(actions(), items);
  tray.on_menu_event("quit");
  // No "exit 0" here: the controller returns as soon as the install attempt answers true.
  EXPECT_EQ(calls, (std::vector<std::string>{"save", "install"}));
}

TEST_F(TrayControllerTest, OnlyALeftButtonReleaseShowsTheWindow) {
  TrayController tray(actions(), items);
  // The first case is the only one that shows the window. The next three change the state or the
  // button, and the last four change the kind while keeping the left button and the release.
  const std::pair<TrayEvent, bool> cases[] = {
      {{TrayEventKind::kClick, TrayButton::kLeft, TrayButtonState::kUp}, true},
      {{TrayEventKind::kClick, TrayButton::kLeft, TrayButtonState::kDown}, false},
      {{TrayEventKind::kClick, TrayButton::kRight, TrayButtonState::kUp}, false},
      {{TrayEventKind::kClick, TrayButton::kMiddle, TrayButtonState::kUp}, false},
      {{TrayEventKind::kDoubleClick, TrayButton::kLeft, TrayButtonState::kUp}, false},
      {{TrayEventKind::kEnter, TrayButton::kLeft, TrayButtonState::kUp}, false},
      {{TrayEventKind::kMove, TrayButton::kLeft, TrayButtonState::kUp}, false},
      {{TrayEventKind::kLeave, TrayButton::kLeft, TrayButtonState::kUp}, false},
  };
  for (const auto& [event, shows] : cases) {
    calls.clear();
    tray.on_tray_event(event);
    EXPECT_EQ(calls.size(), shows ? 1u : 0u) << static_cast<int>(event.kind);
  }
}

TEST_F(TrayControllerTest, ShortcutActsOnThePressOfCtrlAltNOnly) {
  using platform::ShortcutState;
  const ShellActions a = actions();
  // Four near misses in turn: a release of the right keys, Alt missing, another letter, and Shift
  // added. None may leave a call, so one check after them covers all four.
  on_memo_shortcut({kMemoShortcut, ShortcutState::kReleased}, a);
  on_memo_shortcut({{platform::kModControl, 'N'}, ShortcutState::kPressed}, a);
  on_memo_shortcut({{platform::kModControl | platform::kModAlt, 'M'}, ShortcutState::kPressed}, a);
  on_memo_shortcut({{platform::kModControl | platform::kModAlt | platform::kModShift, 'N'},
                    ShortcutState::kPressed},
                   a);
  EXPECT_TRUE(calls.empty());
  // The same list stays in use, and as it was empty until now, both entries come from this press.
  on_memo_shortcut({kMemoShortcut, ShortcutState::kPressed}, a);
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "script location.hash = '#/memo';"}));
}

}  // namespace
}  // namespace pennory::tray
