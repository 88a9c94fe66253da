#pragma once
// Invite codes: created by administrators, used up by registrations.

#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"

namespace notes {

// Counts one use of an active invite for `email`; 400 `invalid_invite` when
// the code is unknown, revoked, used up or expired. Run inside a transaction.
Result<std::string> useInvite(Db& db, const std::string& code, const std::string& email);

Result<nlohmann::json> inviteJson(App& app, Db& db, const std::string& inviteId);

}  // namespace notes
