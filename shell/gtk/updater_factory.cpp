// The self-updater for Linux: libcurl downloads, packages started from the
// user's cache folder.
#include "core/paths.h"
#include "core/shell.h"
#include "core/update/updater_feature.h"
#include "gtk/curl_http_client.h"
#include "gtk/linux_installer.h"
#include "gtk/update_config.h"

namespace pennory {

std::unique_ptr<UpdaterFeature> make_updater(Shell& shell) {
  return std::make_unique<update::UpdaterFeatureImpl>(
      shell, gtk::update_config(), std::make_unique<gtk::CurlHttpClient>(),
      std::make_unique<gtk::LinuxInstaller>(cache_dir() / "updates"));
}

}  // namespace pennory
