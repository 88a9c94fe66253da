#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "core/result.h"

namespace pennory {

// One running shell per user: a lock file decides who is first, a Unix-domain
// socket beside it carries the hand-over. (GApplication is not used because
// without a session bus it silently starts a second copy.)
class SingleInstance {
 public:
  enum class Role { kPrimary, kHandedOver };

  // Takes the lock in `dir` (created 0700 if needed). When another process
  // holds it, asks that process to show its window and answers kHandedOver.
  static Result<std::unique_ptr<SingleInstance>> acquire(const std::filesystem::path& dir,
                                                         const std::string& name);

  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  Role role() const { return role_; }

  // Primary only: starts answering later starts; `on_second_start` runs on a
  // background thread for each of them.
  Result<void> listen(std::function<void()> on_second_start);

 private:
  SingleInstance() = default;
  void serve();

  Role role_ = Role::kPrimary;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  int wake_fds_[2] = {-1, -1};
  std::filesystem::path socket_path_;
  std::function<void()> on_second_start_;
  std::thread thread_;
};

}  // namespace pennory
