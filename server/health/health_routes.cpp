#include "build_settings.h"
#include "http/router.h"
#include "routes.h"

namespace notes {

// GET /health: the cheapest possible answer (liveness checks, and the floor
// the benchmark compares the JSON endpoints against).
static void registerHealthRoutes(Router& router) {
  router.get("/health", Access::Public, [](RequestContext&) -> Result<Answer> {
    return ok({{"ok", true}, {"version", std::string(build_settings::APP_VERSION)}});
  });
}

const RouteRegistrar kRoutes{{"health", registerHealthRoutes}};

}  // namespace notes
