#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pennory::update {

// A semantic version (major.minor.patch[-pre][+build]). Build metadata is
// kept for display but ignored in comparisons, as semantic versioning asks.
struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre;
  std::string build;
};

// Accepts an optional leading "v", which release tooling often adds.
std::optional<SemVer> parse_semver(std::string_view text);

// Negative, zero or positive like strcmp, by semantic-version precedence.
int compare(const SemVer& a, const SemVer& b);

}  // namespace pennory::update
