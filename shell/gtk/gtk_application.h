#pragma once

#include <functional>

#include "platform/application.h"

namespace pennory::gtk {

// The GTK main loop. SIGTERM, SIGINT and SIGHUP end it like a normal exit so
// the window placement is saved on logout or kill.
class GtkApplicationLoop final : public platform::Application {
 public:
  explicit GtkApplicationLoop(std::function<void()> before_exit);
  int run() override;
  void quit(int exit_code) override;

 private:
  std::function<void()> before_exit_;
  int exit_code_ = 0;
};

}  // namespace pennory::gtk
