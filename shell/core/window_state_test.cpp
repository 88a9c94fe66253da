/*
 * Tests the window-state file on a real temporary folder and the choice of opening placement on
 * made-up screens. The file tests write raw text or save through the class, then look at the
 * result both by loading it and by reading the bytes. The placement tests need no files: a table
 * pairs a saved entry with the expected outcome under the default size rules.
 */
#include "core/window_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/testing/temp_dir.h"

namespace pennory {
namespace {

namespace fs = std::filesystem;

class WindowStateFileTest : public ::testing::Test {
 protected:
  // The file lies one folder below the temporary one, and that folder is not created up front, so
  // a first save has to create it.
  fs::path file() const { return dir_ / "app.pennory.desktop" / kWindowStateFileName; }
  void write(const std::string& text) {
    fs::create_directories(file().parent_path());
    std::ofstream(file()) << text;
  }
  std::string read() const {
    std::ifstream in(file());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing::TempDir tmp_{"pennory-window-state"};
  // Initialised from tmp_, so it must stay declared after it.
  const fs::path dir_ = tmp_.path();
};

TEST_F(WindowStateFileTest, MissingFileIsEmpty) {
  WindowStateFile state(file());
  auto all = state.load();
  ASSERT_TRUE(all.ok());
  EXPECT_TRUE(all->empty());
  EXPECT_FALSE(state.load("main"));
}

TEST_F(WindowStateFileTest, CorruptFileIsAnErrorAndNoPlacement) {
  // Covers text that does not parse and valid JSON that is not an object. Both make the full load
  // fail, and the lookup by label gives no placement.
  for (const char* text : {"{\"main\": {", "[]", "", "null"}) {
    write(text);
    WindowStateFile state(file());
    EXPECT_FALSE(state.load().ok()) << text;
    EXPECT_FALSE(state.load("main")) << text;
  }
}

TEST_F(WindowStateFileTest, EntriesWithBadFieldsAreSkipped) {
  // Each entry breaks one rule: a negative width, a position given as text, a width beyond 32
  // bits, and a flag that is not a boolean. The load itself still succeeds, with nothing in it.
  write(R"({"main": {"width": -5, "height": 800, "x": 0, "y": 0},
            "other": {"width": 10, "height": 10, "x": 1, "y": "2"},
            "big": {"width": 5000000000, "height": 1, "x": 0, "y": 0},
            "flag": {"width": 1, "height": 1, "x": 0, "y": 0, "maximized": "yes"}})");
  auto all = WindowStateFile(file()).load();
  ASSERT_TRUE(all.ok());
  EXPECT_TRUE(all->empty());
}

TEST_F(WindowStateFileTest, SaveWritesIndentedFieldsAndReadsBack) {
  WindowStateFile state(file());
  // The values follow the member order of the struct. A negative x is used because a window may
  // start left of the main screen.
  WindowPlacement p{900, 700, -20, 30, -20, 30, true, true, true, false};
  ASSERT_TRUE(state.save({{"main", p}}).ok());

  auto doc = nlohmann::json::parse(read());
  EXPECT_EQ(doc["main"], (nlohmann::json{{"width", 900},
                                         {"height", 700},
                                         {"x", -20},
                                         {"y", 30},
                                         {"prev_x", -20},
                                         {"prev_y", 30},
                                         {"maximized", true},
                                         {"visible", true},
                                         {"decorated", true},
                                         {"fullscreen", false}}));
  // Looks at the raw text, since parsing would hide the two-space indentation.
  EXPECT_NE(read().find("{\n  \"main\": {\n    \""), std::string::npos);
  auto back = state.load("main");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 900u);
  EXPECT_EQ(back->x, -20);
  EXPECT_TRUE(back->maximized);
  // The temporary file must be gone, having been renamed onto the real one.
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(WindowStateFileTest, SaveKeepsOtherWindowsAndReplacesACorruptFile) {
  write(R"({"settings": {"width": 500, "height": 600, "x": 1, "y": 2}})");
  WindowStateFile state(file());
  // Saves "main" alone, so "settings" can survive only if the save merges with what is on disk.
  ASSERT_TRUE(state.save({{"main", WindowPlacement{1200, 800, 10, 10}}}).ok());
  auto all = state.load();
  ASSERT_TRUE(all.ok());
  EXPECT_EQ(all->size(), 2u);
  EXPECT_EQ(all->at("settings").width, 500u);

  write("{garbage");
  // Text that cannot be parsed must not block a save; the file is rebuilt from the given entries.
  ASSERT_TRUE(state.save({{"main", WindowPlacement{1200, 800, 10, 10}}}).ok());
  EXPECT_TRUE(state.load("main"));
}

TEST_F(WindowStateFileTest, UnwritableFolderIsAnError) {
  write("{}");
  // A regular file stands where the parent folder should be, so creating the folder fails and the
  // save reports it.
  fs::path blocked = dir_ / "file-not-folder";
  std::ofstream(blocked) << "x";
  WindowStateFile state(blocked / kWindowStateFileName);
  EXPECT_FALSE(state.save({{"main", WindowPlacement{1, 1}}}).ok());
}

struct PlacementCase {
  const char* name;
  std::optional<WindowPlacement> saved;
  InitialPlacement expected;

  // Names the case in test listings instead of a byte dump of the struct.
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class InitialPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(InitialPlacementTest, FollowsTheRules) {
  // Two screens side by side, the second starting at x = 1920. The window at x = 2000 in the table
  // is therefore on a screen, just not on the first one.
  const Rect screens[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  InitialPlacement got = initial_placement(GetParam().saved, screens, WindowSizeRules{});
  const InitialPlacement& want = GetParam().expected;
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
  // Compares optionals, so an expected nullopt demands that the window be centred, not placed at
  // 0.
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.maximized, want.maximized);
}

// Sets the fields the placement rules read and leaves the others at their defaults.
WindowPlacement at(std::uint32_t w, std::uint32_t h, int x, int y, bool maximized = false) {
  WindowPlacement p;
  p.width = w;
  p.height = h;
  p.x = x;
  p.y = y;
  p.maximized = maximized;
  return p;
}

// The cases sit on both sides of the rules. At (-700, -500) an 800x600 window still shows 100 by
// 100 pixels and is kept, while at x = -790 it shows 10 and is centred. A 100x100 size grows to
// the 420x560 minimum, and zero or absurd sizes fall back to 1200x800 but keep their position.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitialPlacementTest,
    ::testing::Values(
        PlacementCase{"FirstStart", std::nullopt, {1200, 800, std::nullopt, std::nullopt, false}},
        PlacementCase{"Restored", at(900, 700, 100, 50), {900, 700, 100, 50, false}},
        PlacementCase{"RestoredMaximised", at(900, 700, 100, 50, true), {900, 700, 100, 50, true}},
        PlacementCase{"SecondMonitor", at(800, 600, 2000, 100), {800, 600, 2000, 100, false}},
        PlacementCase{"PartlyVisible", at(800, 600, -700, -500), {800, 600, -700, -500, false}},
        PlacementCase{"OffScreenIsCentred",
                      at(800, 600, 5000, 5000),
                      {800, 600, std::nullopt, std::nullopt, false}},
        PlacementCase{"BarelyVisibleIsCentred",
                      at(800, 600, -790, 100),
                      {800, 600, std::nullopt, std::nullopt, false}},
        PlacementCase{"BelowMinimumGrows", at(100, 100, 10, 10), {420, 560, 10, 10, false}},
        PlacementCase{"ZeroSizeIsDefault", at(0, 0, 10, 10), {1200, 800, 10, 10, false}},
        PlacementCase{
            "AbsurdSizeIsDefault", at(4000000000u, 90000, 10, 10), {1200, 800, 10, 10, false}},
        PlacementCase{"CentredLargerThanScreenShrinks",
                      at(3000, 2000, 9000, 9000),
                      {1920, 1080, std::nullopt, std::nullopt, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no work areas the position cannot be confirmed, so it is dropped, and there is no screen to
// shrink the size to, so 900 stays.
TEST(InitialPlacement, NoScreenInfoKeepsTheSavedSizeCentred) {
  auto got = initial_placement(at(900, 700, 100, 50), {}, WindowSizeRules{});
  EXPECT_EQ(got.width, 900);
  EXPECT_FALSE(got.x);
}

}  // namespace
}  // namespace pennory
