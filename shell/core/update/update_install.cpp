/*
 * Installs the parked update: take it, verify it, start the installer, end the process. Taking
 * comes first, so a failed attempt leaves the slot empty until another package is parked.
 */
#include "core/update/update_install.h"

#include "core/minisign.h"

namespace pennory::update {

UpdateInstall::UpdateInstall(std::string public_key, GuardedSlot<ParkedUpdate>& pending,
                             platform::Installer& installer, Log& log,
                             std::function<void()> exit_process)
    : public_key_(std::move(public_key)),
      pending_(pending),
      installer_(installer),
      log_(log),
      exit_process_(std::move(exit_process)) {}

bool UpdateInstall::try_install_pending() {
  auto parked = pending_.take();
  if (!parked) return false;
  // Also handed to the installer, so both checks use the same key and signature. It refers to the
  // local `parked` and must not be called after this method returns.
  auto verify = [this, &parked](std::span<const std::uint8_t> bytes) -> Result<void> {
    auto key = minisign::parse_public_key(public_key_);
    if (!key) return key.error();
    return minisign::verify(*key, bytes, parked->description.value("signature", ""));
  };
  if (auto ok = verify(parked->package); !ok) {
    log_.write_line("安装更新失败: " + ok.error().message);
    return false;
  }
  if (auto ok = installer_.start(parked->package, parked->version, verify); !ok) {
    log_.write_line("安装更新失败: " + ok.error().message);
    return false;
  }
  exit_process_();
  return true;
}

std::optional<std::string> UpdateInstall::install_update(
    const std::function<void()>& save_window_state) {
  // Has to come first, since a successful install ends the process.
  save_window_state();
  // A failed start gets the same text as an empty slot; the reason is only in the log.
  if (!try_install_pending()) return std::string(kNothingParked);
  return std::nullopt;
}

}  // namespace pennory::update
