#pragma once

#include <cstdint>
#include <functional>

#include "core/result.h"

namespace pennory::platform {

enum Modifier : std::uint32_t {
  kModControl = 1 << 0,
  kModAlt = 1 << 1,
  kModShift = 1 << 2,
  kModSuper = 1 << 3,
};

// A key combination; `key` is the upper-case letter of a letter key.
struct KeyCombination {
  std::uint32_t modifiers = 0;
  char key = 0;
  bool operator==(const KeyCombination&) const = default;
};

enum class ShortcutState { kPressed, kReleased };

struct ShortcutEvent {
  KeyCombination combination;
  ShortcutState state = ShortcutState::kPressed;
};

// A system-wide shortcut for the running process. The backend reports one
// kPressed per physical press (auto-repeat of a held key is not a press).
class GlobalShortcut {
 public:
  virtual ~GlobalShortcut() = default;
  virtual Result<void> register_shortcut(KeyCombination combination,
                                         std::function<void(const ShortcutEvent&)>) = 0;
};

}  // namespace pennory::platform
