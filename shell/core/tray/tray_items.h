#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "platform/tray.h"

namespace pennory::tray {

struct TrayItemHandles {
  std::shared_ptr<platform::TrayMenuItem> open, memo, quit;
};

// Handles of the three labelled menu items, filled once by the setup; the
// separator is not kept.
class TrayItems {
 public:
  void fill(TrayItemHandles handles) {
    std::lock_guard lock(mu_);
    items_ = std::move(handles);
  }
  // Runs `fn` with the handles under the lock, if they are there.
  template <typename Fn>
  void with_items(Fn&& fn) {
    std::lock_guard lock(mu_);
    if (items_) fn(*items_);
  }

 private:
  std::mutex mu_;
  std::optional<TrayItemHandles> items_;
};

}  // namespace pennory::tray
