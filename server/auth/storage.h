#pragma once
// Storage usage of a user: image space and file space. The counts come from
// the features that own the data (Hooks::imageStorage / fileStorage); until
// one is registered the usage is zero.

#include <nlohmann/json.hpp>
#include <optional>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"

namespace notes {

enum class StorageKind { Images, Files };

// {used_bytes, quota_bytes, count}. `quotaMb` is the user's own limit, if any;
// pass std::nullopt to read it from the user.
Result<nlohmann::json> storageUsage(App& app, Db& db, const std::string& userId, StorageKind kind,
                                    std::optional<int64_t> quotaMb);
Result<int64_t> quotaBytes(App& app, Db& db, const std::string& userId, StorageKind kind);

}  // namespace notes
