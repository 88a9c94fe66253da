#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pennory {

// Content-Security-Policy of every packed HTML page. The service origin may be
// empty (then only 'self' is allowed where it would appear).
std::string build_csp(std::string_view service_origin,
                      std::span<const std::string_view> script_hashes);

}  // namespace pennory
