#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pennory::tools {

// The text of every inline <script> element of an HTML document (those
// without a src attribute), exactly as the browser hashes it for CSP.
std::vector<std::string> inline_scripts(std::string_view html);

}  // namespace pennory::tools
