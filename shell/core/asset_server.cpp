/*
 * Turns a request path into a packed asset and answers with its decompressed content. serve() gets
 * the asset from resolve(), which tries several keys through the binary search in find() and falls
 * back to the application page. HTML answers also get a security policy built from that page's
 * script hashes. The bundle is held by reference, so it must outlive the server, and its assets
 * must be sorted by key.
 */
#include "core/asset_server.h"

#include <algorithm>

#include "core/brotli.h"
#include "core/csp.h"

namespace pennory {
namespace {

AssetResponse plain(int status, std::string_view text) {
  AssetResponse r;
  r.status = status;
  r.content_type = "text/plain; charset=utf-8";
  r.body = std::string(text);
  return r;
}

}  // namespace

std::string_view content_type_for(std::string_view key) {
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".ico", "image/x-icon"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},
      {".gif", "image/gif"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain; charset=utf-8"},
      {".map", "application/json"},
  };
  // Only the last segment counts, so a dot in a directory name chooses no type.
  auto slash = key.rfind('/');
  std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  // Each suffix includes its dot, so "a.mjs" does not match ".js" and the order of the table does
  // not matter. Case does matter.
  for (auto [ext, type] : kTypes) {
    if (name.ends_with(ext)) return type;
  }
  return "application/octet-stream";
}

AssetServer::AssetServer(const AssetBundle& bundle, std::string service_origin)
    : bundle_(bundle), service_origin_(std::move(service_origin)) {}

const PackedAsset* AssetServer::find(std::string_view key) const {
  auto it = std::lower_bound(bundle_.assets.begin(), bundle_.assets.end(), key,
                             [](const PackedAsset& a, std::string_view k) { return a.key < k; });
  // For an absent key the search stops at the next greater one or at the end, so both must be
  // ruled out.
  if (it == bundle_.assets.end() || it->key != key) return nullptr;
  return &*it;
}

const PackedAsset* AssetServer::resolve(std::string_view path) const {
  // An empty path becomes "/" first, which makes front() and back() below valid.
  std::string key(path.empty() ? "/" : path);
  if (key.front() != '/') key.insert(key.begin(), '/');
  if (key.back() == '/') key += "index.html";
  // "/docs" is tried as "/docs", "/docs.html" and "/docs/index.html"; the first key present wins.
  for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
    if (auto* asset = find(candidate)) return asset;
  }
  return find("/index.html");
}

std::span<const std::string_view> AssetServer::hashes_for(std::string_view key) const {
  for (const auto& page : bundle_.pages) {
    if (page.key == key) return page.hashes;
  }
  // A page without an entry gets no hashes, and its policy is built without them.
  return {};
}

AssetResponse AssetServer::serve(std::string_view path) const {
  const PackedAsset* asset = resolve(path);
  if (!asset) return plain(404, "not found");
  auto body = brotli_decompress(asset->compressed, asset->size);
  if (!body) return plain(500, body.error().message);
  AssetResponse r;
  r.content_type = std::string(content_type_for(asset->key));
  r.body = std::move(*body);
  // Decided by the key found, not the path asked for: "/settings" answers with "/index.html" and
  // needs that page's policy and hashes.
  if (asset->key.ends_with(".html")) {
    r.headers.emplace_back("Content-Security-Policy",
                           build_csp(service_origin_, hashes_for(asset->key)));
  }
  return r;
}

}  // namespace pennory
