// Every route group of the API, in registration order. A feature adds its
// registerXRoutes() declaration and one line in the table; options it needs
// on the `serve` command line go into extraServeOptions().
#include "routes.h"

namespace notes {

void registerAuthRoutes(Router&);
void registerMeRoutes(Router&);
void registerTokenRoutes(Router&);
void registerAdminRoutes(Router&);
void registerNoteRoutes(Router&);
void registerShareRoutes(Router&);
void registerSpaceRoutes(Router&);
void registerTagRoutes(Router&);
void registerThemeRoutes(Router&);
void registerHealthRoutes(Router&);
// Attachments, files and enrichment (0100–0199 migrations) go below.
void registerAttachmentRoutes(Router&);
void registerFileRoutes(Router&);
void registerEnrichRoutes(Router&);

const std::vector<RouteGroup>& routeGroups() {
  static const std::vector<RouteGroup> kGroups = {
      {"health", registerHealthRoutes},
      {"auth", registerAuthRoutes},
      {"me", registerMeRoutes},
      {"tokens", registerTokenRoutes},
      {"admin", registerAdminRoutes},
      {"notes", registerNoteRoutes},
      {"share", registerShareRoutes},
      {"spaces", registerSpaceRoutes},
      {"tags", registerTagRoutes},
      {"theme", registerThemeRoutes},
      // Attachments, files and enrichment go below.
      {"attachments", registerAttachmentRoutes},
      {"files", registerFileRoutes},
      {"enrich", registerEnrichRoutes},
  };
  return kGroups;
}

const std::vector<ExtraOption>& extraServeOptions() {
  static const std::vector<ExtraOption> kOptions = {
      // {"name-without-dashes", "VALUE", "help text", "default"},
      {"max-file-mb", "MB", "largest single file in the file store", "2048"},
      {"max-transfers", "N", "uploads and imports one user may run at once", "4"},
      {"allow-private-fetch", nullptr,
       "let imports and link details reach loopback addresses (tests; loopback --listen only)", ""},
  };
  return kOptions;
}

}  // namespace notes
