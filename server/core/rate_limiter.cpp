/*
 * Counts recent events per key by keeping their times, oldest first, in one deque for each key. A
 * single mutex guards the map and the pruning state: the public methods take it, and allowedLocked
 * and prune expect it to be held already. Old times are swept out during checks, not by record.
 */
#include "core/rate_limiter.h"

#include <algorithm>

#include "core/clock.h"

namespace notes {

bool RateLimiter::allowed(const std::string& key, int limit, int64_t windowMs) {
  const int64_t now = nowMs();
  std::lock_guard lock(mutex_);
  return allowedLocked(key, limit, windowMs, now);
}

bool RateLimiter::allowedLocked(const std::string& key, int limit, int64_t windowMs, int64_t now) {
  // Keys may be checked with different windows, so prune keeps times for the longest one seen;
  // using a shorter one would drop events that another check still counts.
  longestWindow_ = std::max(longestWindow_, windowMs);
  prune(now);
  auto it = events_.find(key);
  if (it == events_.end()) return true;
  auto& times = it->second;
  // An event exactly windowMs old no longer counts: with now 5000 and a window of 1000, 4000 is
  // out and 4001 is in.
  const auto recent =
      std::count_if(times.begin(), times.end(), [&](int64_t t) { return t > now - windowMs; });
  return recent < limit;
}

void RateLimiter::record(const std::string& key) {
  const int64_t now = nowMs();
  std::lock_guard lock(mutex_);
  auto& times = events_[key];
  times.push_back(now);
  // No key ever needs more history than this; bounds memory per key.
  if (times.size() > 1000) times.pop_front();
}

bool RateLimiter::tryRecord(const std::string& key, int limit, int64_t windowMs) {
  const int64_t now = nowMs();
  std::lock_guard lock(mutex_);
  if (!allowedLocked(key, limit, windowMs, now)) return false;
  auto& times = events_[key];
  times.push_back(now);
  if (times.size() > 1000) times.pop_front();
  return true;
}

void RateLimiter::unrecord(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = events_.find(key);
  if (it == events_.end()) return;
  if (!it->second.empty()) it->second.pop_back();
  // Drops a key without events, so the map does not keep an empty deque for it.
  if (it->second.empty()) events_.erase(it);
}

void RateLimiter::clear(const std::string& key) {
  std::lock_guard lock(mutex_);
  events_.erase(key);
}

void RateLimiter::prune(int64_t now) {
  // The sweep visits every key under the lock, so it runs at most once a minute.
  if (now - lastPrune_ < 60'000) return;
  lastPrune_ = now;
  for (auto it = events_.begin(); it != events_.end();) {
    auto& times = it->second;
    while (!times.empty() && times.front() <= now - longestWindow_) times.pop_front();
    it = times.empty() ? events_.erase(it) : std::next(it);
  }
}

}  // namespace notes
