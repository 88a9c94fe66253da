#pragma once
// Route groups and the `serve` options they read, collected from the
// registrars that each folder declares in its own *_routes.cpp:
//
//   const RouteRegistrar kRoutes{{"notes", registerNoteRoutes}};
//
// No table lists them; every object of the server is linked into the
// binary, so a registrar runs just by existing.

#include <vector>

#include "app/config.h"
#include "http/router.h"

namespace notes {

// Groups run in stage order, then by name. Setup groups create state that
// other groups' routes use (the media runtime) and usually have no routes.
inline constexpr int kSetupStage = 0;
inline constexpr int kRouteStage = 1;

struct RouteGroup {
  const char* name;
  void (*registerRoutes)(Router&);
  std::vector<ExtraOption> options = {};
  int stage = kRouteStage;
};

class RouteRegistrar {
 public:
  explicit RouteRegistrar(RouteGroup group);
};

// Every declared group, in the order they register; a name or an option
// declared twice stops the server at start.
const std::vector<RouteGroup>& routeGroups();
// The options of every group, in the same order.
const std::vector<ExtraOption>& extraServeOptions();

}  // namespace notes
