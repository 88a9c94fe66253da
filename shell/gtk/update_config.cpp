/*
 * Builds a new configuration on each call, from build settings except for the target, which
 * platform_key() supplies; the caller owns the result.
 */
#include "gtk/update_config.h"

#include <build_settings.h>

#include "core/update/manifest.h"

namespace pennory::gtk {

__attribute__((weak)) update::UpdateConfig update_config() {
  update::UpdateConfig config;
  config.endpoint = std::string(build_settings::UPDATE_ENDPOINT);
  config.public_key = std::string(build_settings::UPDATE_PUBKEY);
  config.current_version = std::string(build_settings::APP_VERSION);
  config.target = update::platform_key();
  return config;
}

}  // namespace pennory::gtk
