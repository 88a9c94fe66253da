#include "http/router.h"

namespace notes {

void registerNoteRoutes(Router&) {}

}  // namespace notes
