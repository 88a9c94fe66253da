#include "integration/x11_windows.h"

#include <X11/Xutil.h>

#include <cstring>
#include <stdexcept>

namespace pennory::testing {

X11Display::X11Display(const std::string& name) {
  // Windows come and go while a test walks the tree (menus, tray plugs, the
  // shell hiding its window); a request on a vanished one must not end the
  // test process, which is what Xlib's default handler does.
  XSetErrorHandler(+[](Display*, XErrorEvent*) { return 0; });
  display_ = XOpenDisplay(name.c_str());
  if (!display_) throw std::runtime_error("cannot open display " + name);
}

X11Display::~X11Display() {
  if (display_) XCloseDisplay(display_);
}

std::optional<WindowInfo> X11Display::find(const std::string& window_class) {
  Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
  unsigned int count = 0;
  std::optional<WindowInfo> found;
  if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XClassHint hint{};
    if (!XGetClassHint(display_, children[i], &hint)) continue;
    bool match = hint.res_class && window_class == hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    if (!match) continue;
    // GTK keeps a 10x10 client-leader window of the same class; skip it.
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display_, children[i], &attrs)) continue;
    if (attrs.width <= 10 && attrs.height <= 10) continue;
    found = WindowInfo{children[i], attrs.map_state == IsViewable, attrs.x, attrs.y, attrs.width,
                       attrs.height};
  }
  if (children) XFree(children);
  return found;
}

void X11Display::request_close(Window window) {
  XEvent event;
  std::memset(&event, 0, sizeof(event));
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

}  // namespace pennory::testing
