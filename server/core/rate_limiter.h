#pragma once
// Sliding-window counter of events per key (e.g. failed sign-ins per address
// and e-mail). In memory only: a restart forgets, which is fine for a
// development server.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace notes {

class RateLimiter {
 public:
  // True when `key` has had fewer than `limit` events within the window.
  bool allowed(const std::string& key, int limit, int64_t windowMs);
  void record(const std::string& key);
  // allowed() and record() in one step, so parallel attempts cannot all pass
  // the check before any of them is counted. False (nothing counted) when over.
  bool tryRecord(const std::string& key, int limit, int64_t windowMs);
  // Takes back the latest event of `key` (an attempt that turned out not to count).
  void unrecord(const std::string& key);
  void clear(const std::string& key);

 private:
  void prune(int64_t now);
  bool allowedLocked(const std::string& key, int limit, int64_t windowMs, int64_t now);
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<int64_t>> events_;
  int64_t longestWindow_ = 0;
  int64_t lastPrune_ = 0;
};

}  // namespace notes
