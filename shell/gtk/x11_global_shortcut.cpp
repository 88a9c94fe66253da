#include "gtk/x11_global_shortcut.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <string>

namespace pennory::gtk {
namespace {

unsigned int x_modifiers(std::uint32_t mods) {
  unsigned int m = 0;
  if (mods & platform::kModControl) m |= ControlMask;
  if (mods & platform::kModAlt) m |= Mod1Mask;
  if (mods & platform::kModShift) m |= ShiftMask;
  if (mods & platform::kModSuper) m |= Mod4Mask;
  return m;
}

// The modifier bit Num Lock is mapped to on this server (Mod2 on most).
unsigned int num_lock_mask(Display* dpy) {
  unsigned int mask = 0;
  KeyCode num_lock = XKeysymToKeycode(dpy, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(dpy);
  if (!map) return Mod2Mask;
  for (int mod = 0; mod < 8 && num_lock != 0; ++mod) {
    for (int k = 0; k < map->max_keypermod; ++k) {
      if (map->modifiermap[mod * map->max_keypermod + k] == num_lock) mask = 1u << mod;
    }
  }
  XFreeModifiermap(map);
  return mask ? mask : Mod2Mask;
}

GdkFilterReturn filter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  static_cast<X11GlobalShortcut*>(self)->on_x_event(xevent);
  return GDK_FILTER_CONTINUE;
}

std::string x_error_text(Display* dpy, int code) {
  char text[256] = {0};
  XGetErrorText(dpy, code, text, sizeof text);
  return text;
}

}  // namespace

X11GlobalShortcut::~X11GlobalShortcut() {
  if (filtering_) gdk_window_remove_filter(gdk_get_default_root_window(), &filter, this);
  ungrab();
}

Result<void> X11GlobalShortcut::register_shortcut(
    platform::KeyCombination combination,
    std::function<void(const platform::ShortcutEvent&)> handler) {
  GdkDisplay* gdisplay = gdk_display_get_default();
  if (!gdisplay || !GDK_IS_X11_DISPLAY(gdisplay)) {
    return make_error("shortcut", "no X11 display: system-wide shortcuts need X11");
  }
  if (combination.key < 'A' || combination.key > 'Z') {
    return make_error("shortcut", "only letter keys are supported");
  }
  Display* dpy = gdk_x11_display_get_xdisplay(gdisplay);
  KeySym sym = XK_a + (combination.key - 'A');
  KeyCode code = XKeysymToKeycode(dpy, sym);
  if (code == 0) return make_error("shortcut", "the keyboard has no key for this letter");

  ungrab();
  display_ = dpy;
  root_ = gdk_x11_get_default_root_xwindow();
  keycode_ = code;
  combination_ = combination;
  handler_ = std::move(handler);

  const unsigned int base = x_modifiers(combination.modifiers);
  const unsigned int num = num_lock_mask(dpy);
  const unsigned int variants[] = {0, LockMask, num, LockMask | num};
  gdk_x11_display_error_trap_push(gdisplay);
  for (unsigned int extra : variants) {
    XGrabKey(dpy, code, base | extra, root_, False, GrabModeAsync, GrabModeAsync);
    grabbed_masks_.push_back(base | extra);
  }
  XSync(dpy, False);
  int error = gdk_x11_display_error_trap_pop(gdisplay);
  if (error != 0) {
    // Another client holds at least one variant: release the ones we got so
    // the shortcut is either fully ours or not at all.
    ungrab();
    return make_error("shortcut", x_error_text(dpy, error));
  }

  // Without detectable auto-repeat a held key sends release+press pairs and
  // each would look like a new press.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(dpy, True, &supported);
  if (!filtering_) {
    gdk_window_add_filter(gdk_get_default_root_window(), &filter, this);
    filtering_ = true;
  }
  armed_ = true;
  return {};
}

void X11GlobalShortcut::on_x_event(void* raw) {
  auto* ev = static_cast<XEvent*>(raw);
  if (ev->type != KeyPress && ev->type != KeyRelease) return;
  if (static_cast<int>(ev->xkey.keycode) != keycode_ || ev->xkey.window != root_) return;
  if (ev->type == KeyRelease) {
    // Senders such as xdotool release Ctrl and Alt before the letter, so the
    // release arrives with other modifiers; re-arm on the key alone.
    armed_ = true;
    if (handler_) handler_({combination_, platform::ShortcutState::kReleased});
    return;
  }
  const unsigned int relevant = ControlMask | Mod1Mask | ShiftMask | Mod4Mask;
  if ((ev->xkey.state & relevant) != x_modifiers(combination_.modifiers)) return;
  if (!armed_) return;  // auto-repeat of a held key
  armed_ = false;
  if (handler_) handler_({combination_, platform::ShortcutState::kPressed});
}

void X11GlobalShortcut::ungrab() {
  if (!display_) return;
  auto* dpy = static_cast<Display*>(display_);
  GdkDisplay* gdisplay = gdk_display_get_default();
  if (gdisplay) gdk_x11_display_error_trap_push(gdisplay);
  for (unsigned int mask : grabbed_masks_) XUngrabKey(dpy, keycode_, mask, root_);
  XSync(dpy, False);
  if (gdisplay) gdk_x11_display_error_trap_pop_ignored(gdisplay);
  grabbed_masks_.clear();
}

}  // namespace pennory::gtk
