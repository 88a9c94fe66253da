#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "http/auth_user.h"

namespace notes {

// Resolved tokens, by digest, so a busy client does not cost a database
// lookup per request. Entries live a few seconds at most and die at once
// when anything about tokens or accounts changes (invalidateAuthCache).
class AuthCache {
 public:
  static constexpr int64_t kLifetimeMs = 10'000;
  static constexpr size_t kMaxEntries = 10'000;

  bool find(const std::string& digest, int64_t now, AuthUser& out) {
    std::shared_lock lock(mutex_);
    auto it = entries_.find(digest);
    if (it == entries_.end() || it->second.validUntil <= now) return false;
    out = it->second.user;
    return true;
  }
  uint64_t epoch() const { return epoch_.load(); }
  // Skipped when anything was invalidated since `epochBefore` was read: the
  // lookup may have seen the state from before that change.
  void put(const std::string& digest, const AuthUser& user, int64_t validUntil,
           uint64_t epochBefore) {
    std::unique_lock lock(mutex_);
    if (epoch_.load() != epochBefore) return;
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[digest] = Entry{user, validUntil};
  }
  void clear() {
    std::unique_lock lock(mutex_);
    ++epoch_;
    entries_.clear();
  }

 private:
  struct Entry {
    AuthUser user;
    int64_t validUntil;
  };
  std::shared_mutex mutex_;
  std::atomic<uint64_t> epoch_{0};
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace notes
