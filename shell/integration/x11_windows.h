#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace pennory::testing {

struct WindowInfo {
  Window id = 0;
  bool viewable = false;
  int x = 0, y = 0, width = 0, height = 0;
};

// A test's view of its private display, doing what a window manager would.
class X11Display {
 public:
  explicit X11Display(const std::string& name);
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  // The top-level window whose WM_CLASS class is `window_class`.
  std::optional<WindowInfo> find(const std::string& window_class);
  // Sends WM_DELETE_WINDOW, as a title-bar close button does.
  void request_close(Window window);

 private:
  Display* display_ = nullptr;
};

}  // namespace pennory::testing
