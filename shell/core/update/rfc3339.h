#pragma once

#include <string_view>

namespace pennory::update {

// True when `text` is an RFC 3339 date-time such as "2026-05-01T12:00:00Z"
// or "2026-05-01T12:00:00.5+08:00" (calendar ranges included).
bool is_rfc3339(std::string_view text);

}  // namespace pennory::update
