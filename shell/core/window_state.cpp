/*
 * Stores window placements as JSON and works out where a window should open. Loading validates
 * each entry and drops the bad ones, while saving merges the given entries into what is on disk
 * and then swaps the file. The path is the only state kept, so every load or save reads the file
 * afresh. Choosing the opening placement touches no file: it takes a saved entry, the work areas
 * and the size rules.
 */
#include "core/window_state.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace pennory {
namespace {

using nlohmann::json;

// Checks the range before narrowing, so a width of -5 or 5000000000 is refused for a 32-bit
// unsigned field instead of wrapping. On failure the output keeps its value.
template <class T>
bool read_int(const json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return false;
  auto v = it->get<std::int64_t>();
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
    return false;
  }
  out = static_cast<T>(v);
  return true;
}

// A missing flag counts as success, but one of the wrong type fails, which makes the caller drop
// the whole entry.
bool read_bool(const json& j, const char* name, bool& out) {
  auto it = j.find(name);
  if (it == j.end()) return true;  // optional flags keep their defaults
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

std::optional<WindowPlacement> from_json(const json& j) {
  if (!j.is_object()) return std::nullopt;
  WindowPlacement p;
  if (!read_int(j, "width", p.width) || !read_int(j, "height", p.height) ||
      !read_int(j, "x", p.x) || !read_int(j, "y", p.y)) {
    return std::nullopt;
  }
  // Unlike the four required numbers, a missing or bad previous position does not reject the
  // entry; it falls back to the current one.
  if (!read_int(j, "prev_x", p.prev_x)) p.prev_x = p.x;
  if (!read_int(j, "prev_y", p.prev_y)) p.prev_y = p.y;
  if (!read_bool(j, "maximized", p.maximized) || !read_bool(j, "visible", p.visible) ||
      !read_bool(j, "decorated", p.decorated) || !read_bool(j, "fullscreen", p.fullscreen)) {
    return std::nullopt;
  }
  return p;
}

json to_json(const WindowPlacement& p) {
  return json{{"width", p.width},
              {"height", p.height},
              {"x", p.x},
              {"y", p.y},
              {"prev_x", p.prev_x},
              {"prev_y", p.prev_y},
              {"maximized", p.maximized},
              {"visible", p.visible},
              {"decorated", p.decorated},
              {"fullscreen", p.fullscreen}};
}

// How much of a window must lie on some screen for its saved position to count.
constexpr int kMinVisible = 48;

// Length shared by two ranges: a window from -700 to 100 on a screen from 0 to 1920 gives 100.
// Ranges that are apart or merely touch give 0.
int overlap(int a0, int a1, int b0, int b1) {
  return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

WindowStateFile::WindowStateFile(std::filesystem::path path) : path_(std::move(path)) {}

Result<std::map<std::string, WindowPlacement>> WindowStateFile::load() const {
  std::map<std::string, WindowPlacement> windows;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return windows;
    return make_error("io", "cannot read " + path_.string());
  }
  // With exceptions off, bad syntax gives a discarded value, which the next check turns into an
  // error. An empty file ends up there too.
  json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    return make_error("corrupt", path_.string() + " is not a JSON object");
  }
  for (auto& [label, value] : doc.items()) {
    // One invalid entry is left out without costing the other windows theirs.
    if (auto p = from_json(value)) windows.emplace(label, *p);
  }
  return windows;
}

// A file error and an unknown label both give nullopt; a caller that must tell them apart needs
// the other overload.
std::optional<WindowPlacement> WindowStateFile::load(const std::string& label) const {
  auto all = load();
  if (!all) return std::nullopt;
  auto it = all->find(label);
  if (it == all->end()) return std::nullopt;
  return it->second;
}

Result<void> WindowStateFile::save(const std::map<std::string, WindowPlacement>& windows) const {
  // Keep what other windows (and unknown fields) have in the file.
  json doc = json::object();
  {
    // The block closes the input before the file is replaced. Content that does not parse, or is
    // not an object, is dropped, so saving also repairs a corrupt file.
    std::ifstream in(path_, std::ios::binary);
    if (in) {
      json old = json::parse(in, nullptr, false);
      if (!old.is_discarded() && old.is_object()) doc = std::move(old);
    }
  }
  for (const auto& [label, placement] : windows) {
    json entry = to_json(placement);
    if (doc.contains(label) && doc[label].is_object()) {
      // Overwrites the placement fields by key and leaves other fields of the entry alone.
      doc[label].update(entry);
    } else {
      doc[label] = std::move(entry);
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  if (ec)
    return make_error("io", "cannot create " + path_.parent_path().string() + ": " + ec.message());
  // The temporary file sits in the same folder, so the rename stays on one file system and readers
  // see either the old file or the new one.
  auto tmp = path_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Flushing first brings out write errors held back by buffering. Returning here leaves the
    // existing file as it was.
    out.flush();
    if (!out) return make_error("io", "cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, path_, ec);
  if (ec) return make_error("io", "cannot replace " + path_.string() + ": " + ec.message());
  return {};
}

InitialPlacement initial_placement(const std::optional<WindowPlacement>& saved,
                                   std::span<const Rect> work_areas, const WindowSizeRules& rules) {
  InitialPlacement out{rules.default_width, rules.default_height, std::nullopt, std::nullopt,
                       false};
  if (saved) {
    // Sizes beyond any real screen come from a broken file; keep the default.
    constexpr std::uint32_t kMaxSide = 32768;
    // The upper limit also keeps the casts to int in range. A rejected size does not discard the
    // saved position.
    if (saved->width > 0 && saved->height > 0 && saved->width <= kMaxSide &&
        saved->height <= kMaxSide) {
      out.width = std::max<int>(static_cast<int>(saved->width), rules.min_width);
      out.height = std::max<int>(static_cast<int>(saved->height), rules.min_height);
    }
    out.maximized = saved->maximized;
    bool on_screen = false;
    for (const Rect& area : work_areas) {
      // Uses the corrected size, so the size has to be settled before this loop.
      int w = overlap(saved->x, saved->x + out.width, area.x, area.x + area.width);
      int h = overlap(saved->y, saved->y + out.height, area.y, area.y + area.height);
      // Both directions must pass on the same screen. At x = -790 an 800-wide window shows 10
      // pixels, fewer than 48, and is centred instead; at -700 it shows 100 and stays.
      if (w >= std::min(kMinVisible, out.width) && h >= std::min(kMinVisible, out.height)) {
        on_screen = true;
        break;
      }
    }
    if (on_screen) {
      out.x = saved->x;
      out.y = saved->y;
    }
  }
  // A window larger than the screen it is centred on could not be used.
  if (!out.x && !work_areas.empty()) {
    const Rect& primary = work_areas.front();
    if (primary.width > 0)
      out.width = std::min(out.width, std::max(primary.width, rules.min_width));
    if (primary.height > 0) {
      out.height = std::min(out.height, std::max(primary.height, rules.min_height));
    }
  }
  return out;
}

}  // namespace pennory
