#pragma once

#include <string_view>

#include "core/result.h"

namespace pennory::platform {

// Hands an address to the desktop's default handler for its scheme (the
// user's browser for http and https).
class BrowserOpener {
 public:
  virtual ~BrowserOpener() = default;
  virtual Result<void> open(std::string_view url) = 0;
};

}  // namespace pennory::platform
