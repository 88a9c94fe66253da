#include "http/router.h"

namespace notes {

void registerThemeRoutes(Router&) {}

}  // namespace notes
