// Linked into the WebDriver suite's shell only: the notes service and the
// update manifest are the suite's notes server (SHELL_E2E_ORIGIN), so that
// nothing reaches a development server that happens to run on this machine,
// and the update key may come from the suite (PENNORY_E2E_UPDATE_PUBKEY).
#include <build_settings.h>

#include <cstdlib>

#include "core/update/manifest.h"
#include "gtk/service_config.h"
#include "gtk/update_config.h"

namespace pennory::gtk {

std::string service_url() { return SHELL_E2E_ORIGIN "/api/v1"; }

update::UpdateConfig update_config() {
  update::UpdateConfig config;
  config.endpoint = SHELL_E2E_ORIGIN "/note/download/desktop/latest.json";
  // A flow that publishes a release signs it with a throw-away key of its own.
  const char* test_key = std::getenv("PENNORY_E2E_UPDATE_PUBKEY");
  config.public_key =
      test_key && *test_key ? std::string(test_key) : std::string(build_settings::UPDATE_PUBKEY);
  config.current_version = std::string(build_settings::APP_VERSION);
  config.target = update::platform_key();
  return config;
}

}  // namespace pennory::gtk
