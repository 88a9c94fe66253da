#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "gtk/gobject_ptr.h"

namespace pennory::gtk {

// The tray image: the application's default window icon when one is set,
// else a drawn copy of the product icon (green rounded square holding a
// white sheet with three lines), so the icon is never invisible.
GObjectPtr<GdkPixbuf> tray_icon_pixbuf(int size);

}  // namespace pennory::gtk
