#pragma once
// A folder of files served as they are (the built web UI). Small files are
// kept in memory with their brotli and gzip forms, made once (ahead of time by
// precompressAll(), or at a lower level on a first request) and kept until the
// file changes on disk; large ones are streamed from disk.
//
// To serve another folder, construct one with its own options and mount it on
// the router under a path prefix (Router::mountStatic).

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "http/http_message.h"

namespace notes {

struct StaticOptions {
  // Paths that name no file answer index.html (a single-page app's own
  // routes), except under assets/, where a missing script must fail as such.
  bool indexFallback = false;
  // Added to the content-security policy of HTML pages (connect, images, media).
  std::string serviceOrigin;
  // A path naming a folder (the mount itself included) answers that folder's
  // index.html: plain sites, not single-page apps.
  bool directoryIndex = false;
  // Files read by the UI from another origin (the shell's app origin reads the
  // release manifest) get the API's CORS headers.
  bool cors = false;
};

class StaticFolder {
 public:
  StaticFolder(std::filesystem::path root, StaticOptions options);

  // Loads and compresses (at the highest levels) every small file; for a
  // background thread at start, so that no request pays for it.
  void precompressAll();
  // Makes a running precompressAll() return early (at shutdown).
  void stopPrecompressing() { stopping_ = true; }
  // Answers GET/HEAD for `relPath` (decoded, relative to the folder).
  void serve(const HttpRequest& req, HttpResponse& res, std::string_view relPath) const;
  const StaticOptions& options() const { return options_; }

 private:
  struct Entry;
  std::shared_ptr<const Entry> entryFor(const std::filesystem::path& rel, bool best) const;

  std::filesystem::path root_;
  StaticOptions options_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::shared_ptr<const Entry>> cache_;
};

const char* contentTypeFor(const std::string& path);
// The content-security policy of the UI's pages: the shell's policy for the
// same inline scripts, plus that no other page may frame them.
std::string uiContentSecurityPolicy(std::string_view serviceOrigin, std::string_view html);

}  // namespace notes
