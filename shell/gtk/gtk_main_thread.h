#pragma once

#include "platform/main_thread.h"

namespace pennory::gtk {

// Posts work to the default GLib main context.
class GtkMainThread final : public platform::MainThread {
 public:
  void post(std::function<void()> task) override;
};

}  // namespace pennory::gtk
