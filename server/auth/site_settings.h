#pragma once
// Site-wide settings chosen by an administrator (registration mode, site
// name, site theme). Until one is chosen, the command line's value holds.

#include <optional>
#include <string>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"

namespace notes {

Result<std::optional<std::string>> siteSetting(Db& db, const std::string& key);
Status setSiteSetting(Db& db, const std::string& key, const std::optional<std::string>& value);

// "open", "invite" or "closed".
Result<std::string> registrationMode(App& app, Db& db);
Result<std::string> siteName(Db& db);

}  // namespace notes
