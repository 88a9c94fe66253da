// The media runtime (folders, signing key, limits) and the `serve` options it reads; set up
// before the attachment, file and enrichment routes that use it.
#include "media/media_runtime.h"
#include "routes.h"

namespace notes {
namespace {

void setUpMedia(Router& router) { media::MediaRuntime::create(router.app()); }

const RouteRegistrar kSetup{{
    "media",
    setUpMedia,
    {
        {"max-file-mb", "MB", "largest single file in the file store", "2048"},
        {"max-transfers", "N", "uploads and imports one user may run at once", "4"},
        {"allow-private-fetch", nullptr,
         "let imports and link details reach loopback addresses (tests; loopback --listen only)",
         ""},
    },
    kSetupStage,
}};

}  // namespace
}  // namespace notes
