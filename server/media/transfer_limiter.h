#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace notes::media {

// Counts each user's running uploads and imports and the bytes they have announced, so that a
// quota is checked against what is already on its way and not only against what has landed.
class TransferLimiter {
 public:
  explicit TransferLimiter(int max_per_user) : max_(max_per_user) {}

  class Slot {
   public:
    Slot(TransferLimiter* owner, std::string user, std::int64_t reserved)
        : owner_(owner), user_(std::move(user)), reserved_(reserved) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { owner_->release(user_, reserved_); }

   private:
    TransferLimiter* owner_;
    std::string user_;
    std::int64_t reserved_;
  };

  // Null when the user already runs the maximum number of transfers.
  std::shared_ptr<Slot> tryAcquire(const std::string& user, std::int64_t reserve_bytes);
  // For a transfer whose size is not known yet: reserves what is left of `room` (the quota minus
  // what is stored) after the other running transfers' reservations, at most `max_bytes`, in one
  // step, so parallel transfers cannot all count the same room. Sets `reserved`; null with
  // `reserved` 0 when no room is left, null with `reserved` -1 when too many transfers run.
  std::shared_ptr<Slot> tryReserveRoom(const std::string& user, std::int64_t room,
                                       std::int64_t max_bytes, std::int64_t& reserved);
  std::int64_t reservedBytes(const std::string& user) const;
  int running(const std::string& user) const;

 private:
  void release(const std::string& user, std::int64_t reserved);
  struct Usage {
    int count = 0;
    std::int64_t reserved = 0;
  };
  const int max_;
  mutable std::mutex mutex_;
  std::map<std::string, Usage> byUser_;
};

}  // namespace notes::media
