#pragma once

namespace pennory::platform {

// The event loop of the process.
class Application {
 public:
  virtual ~Application() = default;
  // Runs until quit(); answers the exit code.
  virtual int run() = 0;
  // Ends the loop; safe from the main thread only.
  virtual void quit(int exit_code) = 0;
};

}  // namespace pennory::platform
