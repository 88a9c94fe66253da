#pragma once

#include <functional>

namespace pennory::platform {

// Runs work on the UI thread (the event loop). Safe to call from any thread.
class MainThread {
 public:
  virtual ~MainThread() = default;
  virtual void post(std::function<void()> task) = 0;
};

}  // namespace pennory::platform
