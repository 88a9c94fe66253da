#include "http/router.h"

namespace notes {

void registerTokenRoutes(Router&) {}

}  // namespace notes
