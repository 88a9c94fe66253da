#pragma once
// Times are kept as milliseconds since 1970 (UTC) and written on the wire as
// ISO 8601 texts such as 2026-12-18T22:10:00.123Z.

#include <cstdint>
#include <optional>
#include <string>

namespace notes {

int64_t nowMs();
std::string isoTime(int64_t ms);

}  // namespace notes
