/*
 * Converts the build setting into a fresh std::string on each call.
 */
#include "gtk/service_config.h"

#include <build_settings.h>

namespace pennory::gtk {

__attribute__((weak)) std::string service_url() { return std::string(build_settings::SERVICE_URL); }

}  // namespace pennory::gtk
