#include "http/router.h"

namespace notes {

void registerMeRoutes(Router&) {}

}  // namespace notes
