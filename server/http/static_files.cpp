/*
 * Turns a request path into a file below a root folder and answers it with caching, security and
 * compression headers. serve() checks the path, settles on a file or index.html, and gets its
 * contents from entryFor(); precompressAll() fills the same cache through the same function.
 * Entries are shared as pointers to const and replaced whole, so a response can go on using one
 * while another thread stores a newer one. The mutex guards only the map: reading and compressing
 * run outside it.
 */
#include "http/static_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "core/csp.h"  // the shell's policy (shell/core/csp.h)
#include "http/compression.h"
#include "tools/csp_hash.h"
#include "tools/inline_scripts.h"

namespace notes {

namespace fs = std::filesystem;

namespace {

// Larger files are streamed from disk as they are, never held in memory.
constexpr std::uintmax_t kMaxCachedBytes = 4u * 1024 * 1024;
constexpr std::size_t kMinCompressBytes = 256;

bool readFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // For an empty file this insertion sets failbit on ss, not on in; str() is then empty and the
  // function still returns true.
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool compressibleType(std::string_view type) {
  return type.starts_with("text/") || type.find("javascript") != std::string_view::npos ||
         type.find("json") != std::string_view::npos || type.starts_with("image/svg") ||
         type.find("xml") != std::string_view::npos || type == "application/wasm";
}

// A relative path of plain segments only: no "." or "..", no hidden names,
// no backslashes and no control characters (a NUL would cut the name the
// file system sees short of the name the type is taken from).
bool plainRelativePath(std::string_view rel, fs::path& out) {
  out.clear();
  size_t i = 0;
  while (i <= rel.size()) {
    size_t slash = rel.find('/', i);
    if (slash == std::string_view::npos) slash = rel.size();
    std::string_view seg = rel.substr(i, slash - i);
    i = slash + 1;
    // Skipping empty segments turns "/a//b/" into a/b. It also keeps the result relative: joining
    // an absolute path to root_ would replace root_ altogether.
    if (seg.empty()) continue;
    if (seg == "." || seg == ".." || seg.front() == '.' || seg.find('\\') != std::string_view::npos)
      return false;
    // The bytes are read as unsigned because UTF-8 bytes from 0x80 up would be negative in a
    // signed char and be refused as control characters.
    for (unsigned char c : seg) {
      if (c < 0x20 || c == 0x7f) return false;
    }
    out /= std::string(seg);
  }
  return true;
}

bool hasControlCharacter(std::string_view s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

void notFoundText(HttpResponse& res) {
  res.status = 404;
  res.set_content("Not found", "text/plain; charset=utf-8");
}

}  // namespace

// What the cache holds for one file. Empty strings carry meaning: no identity for a file above
// kMaxCachedBytes, no brotli or gzip where that form was not made or not worth keeping, no csp for
// anything but cached HTML.
struct StaticFolder::Entry {
  std::uintmax_t size = 0;
  fs::file_time_type mtime;
  bool best = false;  // compressed at the highest levels
  std::string identity, brotli, gzip;
  std::string csp;  // HTML pages only
  std::string etag;
};

const char* contentTypeFor(const std::string& path) {
  struct Type {
    const char* ext;
    const char* type;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json; charset=utf-8"},
      {".webmanifest", "application/manifest+json"},
      {".map", "application/json; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".avif", "image/avif"},
      {".ico", "image/x-icon"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain; charset=utf-8"},
      {".xml", "application/xml"},
  };
  for (const Type& t : kTypes) {
    if (path.ends_with(t.ext)) return t.type;
  }
  return "application/octet-stream";
}

std::string uiContentSecurityPolicy(std::string_view serviceOrigin, std::string_view html) {
  std::vector<std::string> hashes;
  for (const std::string& script : pennory::tools::inline_scripts(html))
    hashes.push_back(pennory::tools::csp_hash(script));
  // The views point into the strings of hashes, which must stay unchanged until build_csp()
  // returns.
  std::vector<std::string_view> views(hashes.begin(), hashes.end());
  return pennory::build_csp(serviceOrigin, views) + "; frame-ancestors 'none'";
}

StaticFolder::StaticFolder(fs::path root, StaticOptions options)
    : root_(std::move(root)), options_(std::move(options)) {}

std::shared_ptr<const StaticFolder::Entry> StaticFolder::entryFor(const fs::path& rel,
                                                                  bool best) const {
  const fs::path path = root_ / rel;
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return nullptr;
  auto mtime = fs::last_write_time(path, ec);
  if (ec) return nullptr;
  const std::string key = rel.generic_string();
  {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    // An entry counts as fresh while size and mtime both match the disk. One made at the highest
    // levels serves either kind of caller; a quicker one is rebuilt when best is asked for.
    if (it != cache_.end() && it->second->size == size && it->second->mtime == mtime &&
        (it->second->best || !best))
      return it->second;
  }
  auto entry = std::make_shared<Entry>();
  entry->size = size;
  entry->mtime = mtime;
  entry->best = best;
  // The tag comes from size and mtime, not from the bytes sent, so the identity, brotli and gzip
  // forms share it; hence the weak W/ mark. Size 1200 and a time count of 5 give W/"1200-5".
  entry->etag =
      "W/\"" + std::to_string(size) + "-" + std::to_string(mtime.time_since_epoch().count()) + "\"";
  if (size <= kMaxCachedBytes) {
    if (!readFile(path, entry->identity)) return nullptr;
    const std::string type = contentTypeFor(key);
    if (compressibleType(type) && entry->identity.size() >= kMinCompressBytes) {
      // Only kept when they save something worth a Vary header.
      auto br = brotliCompress(entry->identity, best ? 11 : 5);
      // A 1000-byte file keeps its brotli form only if that is below 900 bytes.
      if (br && br->size() < entry->identity.size() * 9 / 10) entry->brotli = std::move(*br);
      auto gz = gzipCompress(entry->identity, best ? 9 : 6);
      if (gz && gz->size() < entry->identity.size() * 9 / 10) entry->gzip = std::move(*gz);
    }
    if (key.ends_with(".html"))
      entry->csp = uiContentSecurityPolicy(options_.serviceOrigin, entry->identity);
  }
  std::lock_guard lock(mutex_);
  cache_[key] = entry;
  return entry;
}

void StaticFolder::precompressAll() {
  std::error_code ec;
  // The walk and the calls on each file share ec. increment() sets it afresh before the loop test,
  // so a file that fails is passed over, while a failed step of the walk ends the loop. stopping_
  // is read between files, so a stop still waits for the file being compressed.
  for (auto it = fs::recursive_directory_iterator(root_, ec);
       !ec && !stopping_ && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    fs::path rel;
    // The same rule as for requests: names that serve() would refuse are not loaded, and both
    // callers arrive at the same cache key.
    if (!plainRelativePath(fs::relative(it->path(), root_, ec).generic_string(), rel)) continue;
    if (it->file_size(ec) <= kMaxCachedBytes) entryFor(rel, true);
  }
}

void StaticFolder::serve(const HttpRequest& req, HttpResponse& res,
                         std::string_view relPath) const {
  // plainRelativePath() refuses these characters too, but with indexFallback on, that refusal
  // would end in index.html instead of a 404.
  if (hasControlCharacter(relPath)) return notFoundText(res);
  fs::path rel;
  bool plain = plainRelativePath(relPath, rel);
  std::error_code ec;
  if (plain && options_.directoryIndex && fs::is_directory(root_ / rel, ec)) rel /= "index.html";
  // A refused path leaves rel half built, so plain is tested before rel is used. With
  // indexFallback on, such a path gets index.html, never the file it named.
  if (!plain || rel.empty() || !fs::is_regular_file(root_ / rel, ec)) {
    if (plain && rel.generic_string().starts_with("assets/")) return notFoundText(res);
    if (!options_.indexFallback) return notFoundText(res);
    rel = "index.html";
  }
  auto entry = entryFor(rel, false);
  if (!entry) return notFoundText(res);
  const std::string relText = rel.generic_string();
  const std::string type = contentTypeFor(relText);

  // Vite gives everything under assets/ a content-hashed name; the rest
  // (index.html above all) must be checked again on every load.
  res.set_header("Cache-Control", relText.starts_with("assets/")
                                      ? "public, max-age=31536000, immutable"
                                      : "no-cache");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_header("ETag", entry->etag);
  if (!entry->csp.empty()) res.set_header("Content-Security-Policy", entry->csp);
  // Sent even when this client gets the uncompressed form; otherwise a shared cache could hand one
  // client's coding to another that cannot read it.
  if (!entry->brotli.empty() || !entry->gzip.empty()) res.set_header("Vary", "Accept-Encoding");

  // Tested after the headers are set, so that a 304 carries them too.
  if (req.get_header_value("If-None-Match") == entry->etag) {
    res.status = 304;
    res.body.clear();
    return;
  }
  // An empty file has no identity either; the size test tells it from one too large to cache.
  if (entry->identity.empty() && entry->size > kMaxCachedBytes) {
    int fd = ::open((root_ / rel).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return notFoundText(res);
    res.set_file(fd, 0, entry->size, type);
    return;
  }
  const AcceptedCodings accepted = acceptedCodings(req.get_header_value("Accept-Encoding"));
  if (accepted.brotli && !entry->brotli.empty()) {
    res.set_content(entry->brotli, type);
    res.set_header("Content-Encoding", "br");
  } else if (accepted.gzip && !entry->gzip.empty()) {
    res.set_content(entry->gzip, type);
    res.set_header("Content-Encoding", "gzip");
  } else {
    res.set_content(entry->identity, type);
  }
}

}  // namespace notes
