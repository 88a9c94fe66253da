#include "http/router.h"

namespace notes {

void registerTagRoutes(Router&) {}

}  // namespace notes
