#include "http/router.h"

namespace notes {

void registerAdminRoutes(Router&) {}

}  // namespace notes
