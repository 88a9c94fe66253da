// The tray and the quick-note shortcut for GTK desktops.
#include "core/shell.h"
#include "core/tray/tray_feature.h"
#include "gtk/gtk_tray_backend.h"
#include "gtk/x11_global_shortcut.h"

namespace pennory {

// The feature takes ownership of the backend, which is built with the shell's log.
std::unique_ptr<TrayFeature> make_tray(Shell& shell) {
  return std::make_unique<tray::TrayFeatureImpl>(
      shell, std::make_unique<gtk::GtkTrayBackend>(shell.log()));
}

// Here only the feature receives the shell; the backend is built without arguments and owned by
// the feature.
std::unique_ptr<ShortcutFeature> make_global_shortcut(Shell& shell) {
  return std::make_unique<tray::ShortcutFeatureImpl>(shell,
                                                     std::make_unique<gtk::X11GlobalShortcut>());
}

}  // namespace pennory
