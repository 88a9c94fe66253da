#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/shared_slots.h"
#include "core/update/update_task.h"
#include "platform/installer.h"

namespace pennory::update {

inline constexpr const char* kNothingParked = "没有已下载的新版本";

// The install side of the parked update, shared by `install_update` and the
// tray's quit item.
class UpdateInstall {
 public:
  // `exit_process` ends the process once the installer has started; it does
  // not return in the real program.
  UpdateInstall(std::string public_key, GuardedSlot<ParkedUpdate>& pending,
                platform::Installer& installer, Log& log, std::function<void()> exit_process);

  // Takes the parked update out of the slot, verifies it again and starts
  // it. Answers false (the package dropped) when nothing was parked or the
  // start failed; a failure is logged.
  bool try_install_pending();

  // `update_status`: the parked version, or nullopt.
  std::optional<std::string> status() {
    return pending_.with([](const std::optional<ParkedUpdate>& p) {
      return p ? std::optional<std::string>(p->version) : std::nullopt;
    });
  }

  // `install_update`: writes the window state, then installs. Answers the
  // command's error text when nothing could be installed.
  std::optional<std::string> install_update(const std::function<void()>& save_window_state);

 private:
  std::string public_key_;
  GuardedSlot<ParkedUpdate>& pending_;
  platform::Installer& installer_;
  Log& log_;
  std::function<void()> exit_process_;
};

}  // namespace pennory::update
