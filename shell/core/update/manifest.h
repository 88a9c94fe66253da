#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace pennory::update {

// What a check found: a release newer than the running version and this
// platform's package of it.
struct UpdateInfo {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;
  std::string signature;  // Base64 text of the package's .minisig file
};

// The update description kept with a parked package.
nlohmann::json to_json(const UpdateInfo& info);

// The platform key of the manifest's `platforms` object for this build,
// "<os>-<arch>", e.g. "linux-x86_64".
std::string platform_key();

// Reads an update manifest and compares its version with `current_version`.
// Answers nullopt when the manifest's release is not newer.
Result<std::optional<UpdateInfo>> check_manifest(std::string_view json, std::string_view target,
                                                 std::string_view current_version);

}  // namespace pennory::update
