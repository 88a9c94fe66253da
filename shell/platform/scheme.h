#pragma once

#include <functional>
#include <string_view>

#include "core/asset_server.h"

namespace pennory::platform {

// Serves a custom URL scheme (the local app origin) from memory.
// The handler gets the request's path and runs on the main thread.
using SchemeHandler = std::function<AssetResponse(std::string_view host, std::string_view path)>;

class SchemeRegistry {
 public:
  virtual ~SchemeRegistry() = default;
  virtual void register_scheme(std::string_view scheme, SchemeHandler handler) = 0;
};

}  // namespace pennory::platform
