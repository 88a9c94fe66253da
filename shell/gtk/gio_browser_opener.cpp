/*
 * Hands an address to GIO, copied first because the C call needs a terminated string, and turns a
 * GError into an open_failed result.
 */
#include "gtk/gio_browser_opener.h"

#include <gio/gio.h>

#include <string>

#include "gtk/gobject_ptr.h"

namespace pennory::gtk {

Result<void> GioBrowserOpener::open(std::string_view url) {
  const std::string text(url);
  GError* raw = nullptr;
  if (!g_app_info_launch_default_for_uri(text.c_str(), nullptr, &raw)) {
    GErrorPtr error(raw);
    return make_error("open_failed", error ? error->message : "unknown error");
  }
  return {};
}

}  // namespace pennory::gtk
