/*
 * Prepares media storage at startup and then serves the routes with paths, signed queries and a
 * disk check. MediaRuntime::create starts the libraries, makes the folders, empties tmp, loads the
 * signing key and reads the options, in that order, and places the finished object in
 * app.features. A failed library, folder, key or option ends the process there, so routes do not
 * meet a half-built runtime.
 */
#include "media/media_runtime.h"

#include <sys/statvfs.h>

#include <charconv>
#include <cstdlib>

#include "core/clock.h"
#include "fetch/safe_fetcher.h"
#include "media/image_variants.h"
#include "media/item_name.h"

namespace notes::media {
namespace {

constexpr std::int64_t kDiskReserveBytes = 64 * kMiB;

[[noreturn]] void startupFailure(App& app, const std::string& message) {
  app.log.line(message);
  std::exit(1);
}

// A missing or empty option gives the fallback. Anything else must be a whole positive number that
// fits 64 bits, or startup ends.
std::int64_t positiveOption(App& app, const char* name, std::int64_t fallback) {
  auto it = app.config.extra.find(name);
  if (it == app.config.extra.end() || it->second.empty()) return fallback;
  std::int64_t value = 0;
  const std::string& text = it->second;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "10MB" yields 10 without an error, and
  // only the comparison of ptr with the end of the text rejects it.
  if (ec != std::errc() || ptr != text.data() + text.size() || value <= 0)
    startupFailure(app, std::string("--") + name + " wants a positive number, not " + text);
  return value;
}

bool isLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "::1" || host == "localhost" || host.rfind("127.", 0) == 0;
}

}  // namespace

Error insufficientStorage(std::string message) {
  return Error{507, "insufficient_storage", std::move(message)};
}

// Only works out the paths; create has already made the folders when it calls this.
MediaRuntime::MediaRuntime(App& a, UrlSigner s, std::int64_t max_file_bytes, int max_transfers,
                           fetch::AddressRule rule)
    : app(a), signer(s), maxFileBytes(max_file_bytes), fetchRule(rule), transfers(max_transfers) {
  std::filesystem::path root = std::filesystem::path(app.config.dataDir) / "media";
  attachmentsDir = root / "attachments";
  filesDir = root / "files";
  tmpDir = root / "tmp";
}

MediaRuntime& MediaRuntime::create(App& app) {
  std::string error;
  if (!startImageLibrary("notes-server", &error)) startupFailure(app, error);
  if (!fetch::startHttpClient(&error)) startupFailure(app, "libcurl did not start: " + error);

  std::filesystem::path root = std::filesystem::path(app.config.dataDir) / "media";
  std::error_code ec;
  for (const char* sub : {"attachments", "files", "tmp"}) {
    std::filesystem::create_directories(root / sub, ec);
    if (ec) startupFailure(app, "cannot create " + (root / sub).string() + ": " + ec.message());
  }
  // With owner-only rights on the root, other ordinary accounts cannot reach anything below it,
  // whatever modes the files inside have.
  std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, ec);
  // Leftovers of transfers that were running when the server last stopped.
  for (const auto& entry : std::filesystem::directory_iterator(root / "tmp", ec))
    std::filesystem::remove_all(entry.path(), ec);

  // The key file sits directly in the root, so the folders must exist by now. This call also
  // starts libsodium, which newMediaId uses later.
  auto signer = UrlSigner::openOrCreate(root / "url-signing.key", &error);
  if (!signer) startupFailure(app, error);

  std::int64_t maxFileMb = positiveOption(app, "max-file-mb", 2048);
  auto maxTransfers = static_cast<int>(positiveOption(app, "max-transfers", 4));
  auto rule = fetch::AddressRule::kPublicOnly;
  if (auto it = app.config.extra.find("allow-private-fetch");
      it != app.config.extra.end() && !it->second.empty() && it->second != "0" &&
      it->second != "no" && it->second != "false") {
    // Only for tests: a server reachable from other machines must never fetch from inside the
    // network it runs in on their behalf.
    if (!isLoopbackHost(app.config.listenHost))
      startupFailure(app, "--allow-private-fetch needs --listen on a loopback address");
    rule = fetch::AddressRule::kAllowLoopback;
  }
  // The option counts MiB while the runtime counts bytes: the default 2048 becomes 2147483648.
  return app.features.emplace<MediaRuntime>(app, *signer, maxFileMb * kMiB, maxTransfers, rule);
}

// Only makes up a name and creates nothing; that it is unused rests on the 20 random characters.
std::filesystem::path MediaRuntime::newTempPath() const { return tmpDir / newMediaId(); }

std::string MediaRuntime::signedQuery(std::string_view kind, std::string_view item_id,
                                      std::string_view user_id, std::string_view variant) const {
  // nowMs counts milliseconds and the signer seconds. Because expiryFor rounds up, an address
  // lasts a little longer than a week, by at most one hour.
  std::int64_t expires = UrlSigner::expiryFor(nowMs() / 1000, kSignedUrlSeconds);
  return signer.signQuery({kind, item_id, user_id, variant}, expires);
}

Status MediaRuntime::checkDiskRoom(std::int64_t bytes) const {
  struct statvfs fs {};
  if (::statvfs(tmpDir.c_str(), &fs) != 0) return {};  // unknown: let the write itself tell
  // f_bavail is what unprivileged processes may still use, counted in units of f_frsize.
  auto available = static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
  // With 100 MiB available, a 36 MiB file leaves exactly 64 and passes, while a 40 MiB file leaves
  // 60 and is refused.
  if (available - bytes < kDiskReserveBytes)
    return insufficientStorage("The server is low on disk space and cannot accept files now.");
  return {};
}

}  // namespace notes::media
