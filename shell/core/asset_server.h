#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/packed_assets.h"

namespace pennory {

struct AssetResponse {
  int status = 200;
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type
  std::string body;
};

// Answers every request of the local app origin from the packed table: no file
// or network access. Unknown paths answer the application page so the UI's
// own routing takes over.
class AssetServer {
 public:
  AssetServer(const AssetBundle& bundle, std::string service_origin);

  // The packed asset a request path resolves to, or nullptr.
  const PackedAsset* resolve(std::string_view path) const;

  AssetResponse serve(std::string_view path) const;

 private:
  const PackedAsset* find(std::string_view key) const;
  std::span<const std::string_view> hashes_for(std::string_view key) const;

  const AssetBundle& bundle_;
  std::string service_origin_;
};

std::string_view content_type_for(std::string_view key);

}  // namespace pennory
