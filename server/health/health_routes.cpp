#include "build_settings.h"
#include "http/router.h"

namespace notes {

// GET /health: the cheapest possible answer (liveness checks, and the floor
// the benchmark compares the JSON endpoints against).
void registerHealthRoutes(Router& router) {
  router.get("/health", Access::Public, [](RequestContext&) -> Result<Answer> {
    return ok({{"ok", true}, {"version", std::string(build_settings::APP_VERSION)}});
  });
}

}  // namespace notes
