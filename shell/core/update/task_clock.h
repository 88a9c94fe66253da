#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pennory::update {

// How the update task waits between checks. Tests pass a clock that only
// records the waits, so no test ever sleeps for real.
class TaskClock {
 public:
  virtual ~TaskClock() = default;
  // Answers false when the task should stop instead of going on.
  virtual bool wait_for(std::chrono::seconds delay) = 0;
};

// Real time; stop() wakes a waiting task so the process can end promptly.
class SteadyTaskClock : public TaskClock {
 public:
  bool wait_for(std::chrono::seconds delay) override {
    std::unique_lock lock(mu_);
    return !cv_.wait_for(lock, delay, [this] { return stopped_; });
  }
  void stop() {
    {
      std::lock_guard lock(mu_);
      stopped_ = true;
    }
    cv_.notify_all();
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  bool stopped_ = false;
};

}  // namespace pennory::update
