#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "core/result.h"

namespace pennory {

// One window's entry in .window-state.json. Only size, position and the
// maximised flag are restored; the other fields are written for the file's
// format.
struct WindowPlacement {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t prev_x = 0;  // position before the window was maximised
  std::int32_t prev_y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline constexpr const char* kWindowStateFileName = ".window-state.json";

// Reads and writes the window-state file. Writing replaces the file
// atomically and keeps the entries of other windows.
class WindowStateFile {
 public:
  explicit WindowStateFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }

  // A missing file is an empty map; an unreadable or corrupt one an error.
  Result<std::map<std::string, WindowPlacement>> load() const;
  std::optional<WindowPlacement> load(const std::string& label) const;

  Result<void> save(const std::map<std::string, WindowPlacement>& windows) const;

 private:
  std::filesystem::path path_;
};

// Where a window opens: the saved placement when it is sane and on a screen,
// else the default size centred.
struct InitialPlacement {
  int width = 0;
  int height = 0;
  std::optional<int> x;  // none: centre on the screen
  std::optional<int> y;
  bool maximized = false;
};

struct WindowSizeRules {
  int default_width = 1200;
  int default_height = 800;
  int min_width = 420;
  int min_height = 560;
};

InitialPlacement initial_placement(const std::optional<WindowPlacement>& saved,
                                   std::span<const Rect> work_areas, const WindowSizeRules& rules);

}  // namespace pennory
