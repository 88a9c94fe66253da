#pragma once

#include <string>

#include "core/result.h"
#include "db/db.h"

namespace notes {

// $XDG_DATA_HOME/pennory-server, or ~/.local/share/pennory-server.
std::string defaultDataDir();
// Creates the folder (private to the user) and opens the migrated database.
Result<std::unique_ptr<Db>> openDataDir(const std::string& dir);

}  // namespace notes
