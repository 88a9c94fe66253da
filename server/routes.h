#pragma once
// The one table of route groups and extra `serve` options (routes.cpp).

#include <vector>

#include "app/config.h"
#include "http/router.h"

namespace notes {

struct RouteGroup {
  const char* name;
  void (*registerRoutes)(Router&);
};

const std::vector<RouteGroup>& routeGroups();
const std::vector<ExtraOption>& extraServeOptions();

}  // namespace notes
