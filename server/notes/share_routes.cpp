#include "http/router.h"

namespace notes {

void registerShareRoutes(Router&) {}

}  // namespace notes
