#pragma once

#include <string>
#include <string_view>

namespace pennory::tools {

// The CSP source expression that allows one inline script: 'sha256-<Base64>'
// of its exact text. The packer and the notes server both hash with this, so
// the shell and the served UI allow the same scripts.
std::string csp_hash(std::string_view script);

}  // namespace pennory::tools
