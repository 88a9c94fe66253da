#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace pennory {

// One file of the web build, Brotli-compressed at build time.
struct PackedAsset {
  std::string_view key;         // absolute path, e.g. "/index.html"
  std::string_view compressed;  // Brotli stream
  std::size_t size;             // decompressed size in bytes
};

// CSP source expressions ('sha256-<Base64>') of the inline scripts of one page.
struct PageScriptHashes {
  std::string_view key;
  std::span<const std::string_view> hashes;
};

struct AssetBundle {
  std::span<const PackedAsset> assets;  // sorted by key
  std::span<const PageScriptHashes> pages;
};

// Defined by the source the asset packer generates; each shell executable
// links exactly one generated bundle.
const AssetBundle& packed_assets();

}  // namespace pennory
