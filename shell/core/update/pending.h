#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/update/manifest.h"

namespace pennory::update {

struct PendingUpdate {
  UpdateInfo info;
  std::vector<std::uint8_t> package;
};

// The downloaded, verified update waiting to be installed. Each operation
// holds the mutex for exactly one read or replacement, so the update thread
// and the main thread never wait on each other for longer than a move.
class Pending {
 public:
  bool holds() const {
    std::lock_guard lock(mu_);
    return slot_.has_value();
  }
  std::optional<std::string> version() const {
    std::lock_guard lock(mu_);
    if (!slot_) return std::nullopt;
    return slot_->info.version;
  }
  void put(PendingUpdate update) {
    std::lock_guard lock(mu_);
    slot_ = std::move(update);
  }
  std::optional<PendingUpdate> take() {
    std::lock_guard lock(mu_);
    std::optional<PendingUpdate> out = std::move(slot_);
    slot_.reset();
    return out;
  }

 private:
  mutable std::mutex mu_;
  std::optional<PendingUpdate> slot_;
};

}  // namespace pennory::update
