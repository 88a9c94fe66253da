/*
 * Keeps a count and a byte total per user under one mutex. A successful call adds to both and
 * hands out a shared Slot; when its last holder lets go, its destructor takes the same amounts off
 * through release. Slots point back to the limiter, so it must outlive them.
 */
#include "media/transfer_limiter.h"

#include <algorithm>

namespace notes::media {

std::shared_ptr<TransferLimiter::Slot> TransferLimiter::tryAcquire(const std::string& user,
                                                                   std::int64_t reserve_bytes) {
  std::lock_guard lock(mutex_);
  Usage& u = byUser_[user];
  if (u.count >= max_) return nullptr;
  ++u.count;
  u.reserved += reserve_bytes;
  return std::make_shared<Slot>(this, user, reserve_bytes);
}

std::shared_ptr<TransferLimiter::Slot> TransferLimiter::tryReserveRoom(const std::string& user,
                                                                       std::int64_t room,
                                                                       std::int64_t max_bytes,
                                                                       std::int64_t& reserved) {
  std::lock_guard lock(mutex_);
  Usage& u = byUser_[user];
  reserved = -1;
  if (u.count >= max_) return nullptr;
  // With room 100, 80 reserved and max_bytes 50, this gives min(50, 20) = 20.
  reserved = std::min(max_bytes, room - u.reserved);
  if (reserved <= 0) {
    reserved = 0;
    // The lookup above may have just created this entry; without a slot, no release would ever
    // remove it.
    if (u.count == 0) byUser_.erase(user);
    return nullptr;
  }
  ++u.count;
  u.reserved += reserved;
  return std::make_shared<Slot>(this, user, reserved);
}

std::int64_t TransferLimiter::reservedBytes(const std::string& user) const {
  std::lock_guard lock(mutex_);
  auto it = byUser_.find(user);
  return it == byUser_.end() ? 0 : it->second.reserved;
}

int TransferLimiter::running(const std::string& user) const {
  std::lock_guard lock(mutex_);
  auto it = byUser_.find(user);
  return it == byUser_.end() ? 0 : it->second.count;
}

void TransferLimiter::release(const std::string& user, std::int64_t reserved) {
  std::lock_guard lock(mutex_);
  auto it = byUser_.find(user);
  if (it == byUser_.end()) return;
  it->second.reserved -= reserved;
  // The last transfer to end removes the entry, so idle users take no space.
  if (--it->second.count <= 0) byUser_.erase(it);
}

}  // namespace notes::media
