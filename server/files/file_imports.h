#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "files/file_record.h"
#include "media/media_runtime.h"

namespace notes::files {

struct ImportJob {
  std::string fileId;
  std::string userId;
  std::string url;
  bool nameGiven = false;  // otherwise the server's file name replaces the provisional one
  std::int64_t maxBytes = 0;
  // Which limit max_bytes came from, for the failure text.
  bool limitedByQuota = false;
  std::int64_t quotaBytes = 0;  // the user's file quota, checked again when the file lands
};

// URL imports running in the background, one thread each (their number is bounded by the
// per-user transfer limit). The files screen polls the listing, which reads the progress here.
class ImportManager {
 public:
  explicit ImportManager(media::MediaRuntime& rt) : rt_(rt) {}
  ~ImportManager() { stopAll(); }

  void start(ImportJob job, std::shared_ptr<media::TransferLimiter::Slot> slot);
  std::optional<ImportProgress> progress(const std::string& file_id) const;
  // Stops the download; the caller deletes the row, and the worker then keeps nothing.
  void cancel(const std::string& file_id);
  // Cancels every import and waits for the workers (server stop).
  void stopAll();

 private:
  struct Running {
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::thread thread;
  };
  void run(const ImportJob& job, Running& state);
  void reapFinished();

  media::MediaRuntime& rt_;
  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Running>> running_;
  bool stopping_ = false;
};

}  // namespace notes::files
