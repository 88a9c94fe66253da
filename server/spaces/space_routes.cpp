#include "http/router.h"

namespace notes {

void registerSpaceRoutes(Router&) {}

}  // namespace notes
