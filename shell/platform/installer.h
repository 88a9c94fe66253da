#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/result.h"

namespace pennory::platform {

// Starts a downloaded update package. `verify` is called with the exact
// bytes that are about to run (as read back from wherever the package was
// put), right before the start; when it fails nothing is started.
class Installer {
 public:
  using Verify = std::function<Result<void>(std::span<const std::uint8_t>)>;
  virtual ~Installer() = default;
  virtual Result<void> start(std::span<const std::uint8_t> package, const std::string& version,
                             const Verify& verify) = 0;
};

}  // namespace pennory::platform
