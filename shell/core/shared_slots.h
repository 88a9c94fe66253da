#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pennory {

namespace platform {
class TrayItem;  // defined by the tray's platform interface
}

// A value behind its own mutex, held only for one read or replacement; never
// across a network operation or a call into the UI toolkit.
template <class T>
class GuardedSlot {
 public:
  void put(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }
  std::optional<T> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(value_, std::nullopt);
  }
  bool has_value() const {
    std::lock_guard lock(mutex_);
    return value_.has_value();
  }
  // Runs f(std::optional<T>&) under the lock.
  template <class F>
  auto with(F&& f) {
    std::lock_guard lock(mutex_);
    return f(value_);
  }

 private:
  mutable std::mutex mutex_;
  std::optional<T> value_;
};

// The downloaded update waiting to be installed.
struct ParkedUpdate {
  std::string version;
  nlohmann::json description;  // the update as the check returned it
  std::vector<std::uint8_t> package;
};

// Handles of the tray menu items "open", "memo" and "quit".
struct TrayItemHandles {
  std::shared_ptr<platform::TrayItem> open;
  std::shared_ptr<platform::TrayItem> memo;
  std::shared_ptr<platform::TrayItem> quit;
};

// Created empty at start and owned by the shell for the whole run.
struct SharedSlots {
  GuardedSlot<ParkedUpdate> pending;
  GuardedSlot<TrayItemHandles> tray_items;
};

}  // namespace pennory
