#pragma once

#include <functional>
#include <vector>

#include "platform/global_shortcut.h"

namespace pennory::gtk {

// A passive key grab on the X11 root window through GDK's display. The grab
// is made for every combination of the lock modifiers (Caps Lock, Num Lock),
// since X matches modifiers exactly.
class X11GlobalShortcut final : public platform::GlobalShortcut {
 public:
  X11GlobalShortcut() = default;
  ~X11GlobalShortcut() override;
  X11GlobalShortcut(const X11GlobalShortcut&) = delete;
  X11GlobalShortcut& operator=(const X11GlobalShortcut&) = delete;

  Result<void> register_shortcut(platform::KeyCombination combination,
                                 std::function<void(const platform::ShortcutEvent&)>) override;

  // Called from the GDK event filter with a raw XEvent.
  void on_x_event(void* xevent);

 private:
  void ungrab();

  platform::KeyCombination combination_;
  std::function<void(const platform::ShortcutEvent&)> handler_;
  void* display_ = nullptr;  // Display*
  unsigned long root_ = 0;   // Window
  int keycode_ = 0;
  std::vector<unsigned int> grabbed_masks_;
  bool armed_ = true;
  bool filtering_ = false;
};

}  // namespace pennory::gtk
