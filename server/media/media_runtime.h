#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"
#include "fetch/address_policy.h"
#include "media/transfer_limiter.h"
#include "media/url_signer.h"

namespace notes::media {

inline constexpr std::int64_t kMiB = 1024 * 1024;
inline constexpr std::int64_t kMaxImageBytes = 20 * kMiB;
inline constexpr int kMaxImagesPerNote = 50;
// Signed media addresses work for a week (the files screen tells users so).
inline constexpr std::int64_t kSignedUrlSeconds = 7 * 24 * 3600;

// State shared by the attachment, file and enrichment routes of one server run: where media
// lives on disk, the signing key, limits from the command line and the running transfers.
// Everything on disk sits below <data>/media and is named by the server alone.
class MediaRuntime {
 public:
  // Made by the media setup group before any route group that uses it; exits the process with a
  // message when the data folder cannot hold media or the options are invalid.
  static MediaRuntime& create(App& app);
  // The runtime of this server run.
  static MediaRuntime& of(App& app) { return app.features.get<MediaRuntime>(); }

  MediaRuntime(App& app, UrlSigner signer, std::int64_t max_file_bytes, int max_transfers,
               fetch::AddressRule rule);

  App& app;
  std::filesystem::path attachmentsDir;
  std::filesystem::path filesDir;
  std::filesystem::path tmpDir;
  UrlSigner signer;
  std::int64_t maxFileBytes;
  fetch::AddressRule fetchRule;
  TransferLimiter transfers;

  // A fresh, unused path in the temporary folder (same file system as the final places, so a
  // finished transfer moves there with a rename).
  std::filesystem::path newTempPath() const;

  // The signed query for a media address ("v=…&e=…&s=…").
  std::string signedQuery(std::string_view kind, std::string_view item_id, std::string_view user_id,
                          std::string_view variant) const;

  // 507 `insufficient_storage` when the disk would keep less than a safety margin free after
  // writing `bytes` more.
  Status checkDiskRoom(std::int64_t bytes) const;
};

Error insufficientStorage(std::string message);

}  // namespace notes::media
