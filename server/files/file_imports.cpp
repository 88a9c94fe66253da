/*
 * Downloads URLs on background threads and settles the matching files row when each transfer ends.
 * start() launches a thread that executes run(), which streams the body into a temporary file and
 * then, in one transaction, re-reads the row and marks it ready or failed. The thread and its
 * callers share only the atomics in Running: progress() reads the counters and cancel() sets a
 * flag the fetch watches. The map of running imports is guarded by mutex_, and a finished entry
 * stays in it until a later start() or stopAll() joins its thread.
 */
#include "files/file_imports.h"

#include "core/clock.h"
#include "core/text.h"
#include "fetch/safe_fetcher.h"
#include "media/disk_files.h"
#include "media/file_type.h"
#include "media/image_sniff.h"
#include "media/item_name.h"

namespace notes::files {
namespace {

std::string failureCode(const fetch::FetchResult& r, const ImportJob& job) {
  switch (*r.failure) {
    case fetch::FetchFailure::kBlocked:
      return "blocked_url";
    case fetch::FetchFailure::kInvalidUrl:
      return "invalid_url";
    case fetch::FetchFailure::kTooLarge:
      return job.limitedByQuota ? "insufficient_storage" : "file_too_large";
    case fetch::FetchFailure::kTimeout:
      return "timeout";
    case fetch::FetchFailure::kTooManyRedirects:
      return "too_many_redirects";
    case fetch::FetchFailure::kHttpStatus:
      return "http_" + std::to_string(r.status);
    case fetch::FetchFailure::kSinkFailed:
      return "storage_failed";
    case fetch::FetchFailure::kCancelled:
      return "cancelled";
    case fetch::FetchFailure::kNetwork:
      return "network";
  }
  return "network";
}

// The file name a server suggests: filename*=UTF-8''… first, then filename="…".
std::string dispositionName(std::string_view header) {
  // Searches a lower-case copy but cuts the value from the original header, which works because
  // both have the same offsets. The key includes its "=", so "filename=" does not match
  // "filename*=".
  auto paramValue = [&](std::string_view key) -> std::string {
    std::string lower = asciiLower(header);
    auto at = lower.find(key);
    // A hit counts only at the start or after a semicolon or space, so the key is not found inside
    // a longer parameter name such as "xfilename=".
    while (at != std::string::npos && at > 0 && lower[at - 1] != ';' && lower[at - 1] != ' ')
      at = lower.find(key, at + 1);
    if (at == std::string::npos) return {};
    std::string_view rest = header.substr(at + key.size());
    // A quoted value runs to the next quote, or to the end if none follows, and may contain
    // semicolons; an unquoted one stops at the first semicolon.
    if (!rest.empty() && rest.front() == '"') {
      rest.remove_prefix(1);
      return std::string(rest.substr(0, rest.find('"')));
    }
    return trim(rest.substr(0, rest.find(';')));
  };
  std::string extended = paramValue("filename*=");
  if (!extended.empty()) {
    auto quote = extended.find("''");
    // Only UTF-8 with an empty language part is decoded. Anything else falls through to the plain
    // filename parameter.
    if (quote != std::string::npos && asciiLower(extended.substr(0, quote)) == "utf-8") {
      std::string decoded;
      std::string_view enc = std::string_view(extended).substr(quote + 2);
      for (std::size_t i = 0; i < enc.size(); ++i) {
        // Both digits must exist and be hexadecimal, so stoi cannot throw; a stray percent sign is
        // copied as it is. "%E5" becomes the single byte 0xE5 and moves i past its two digits.
        if (enc[i] == '%' && i + 2 < enc.size() &&
            std::isxdigit(static_cast<unsigned char>(enc[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(enc[i + 2]))) {
          decoded += static_cast<char>(std::stoi(std::string(enc.substr(i + 1, 2)), nullptr, 16));
          i += 2;
        } else {
          decoded += enc[i];
        }
      }
      if (!decoded.empty()) return decoded;
    }
  }
  return paramValue("filename=");
}

// Drops the parameters: "Text/HTML; charset=utf-8" becomes "text/html".
std::string headerMime(std::string_view content_type) {
  return asciiLower(trim(content_type.substr(0, content_type.find(';'))));
}

}  // namespace

void ImportManager::start(ImportJob job, std::shared_ptr<media::TransferLimiter::Slot> slot) {
  std::lock_guard lock(mutex_);
  reapFinished();
  if (stopping_) return;
  const std::string id = job.fileId;
  auto state = std::make_unique<Running>();
  // The thread keeps this raw pointer. It stays valid because moving the unique_ptr into the map
  // does not move the object, and entries are destroyed only after their thread has been joined.
  Running* raw = state.get();
  raw->thread = std::thread([this, job = std::move(job), slot = std::move(slot), raw]() mutable {
    run(job, *raw);
    slot.reset();  // the transfer counts as running until its row is settled
    // Must stay the last step: reapFinished() joins under the mutex as soon as it sees this flag
    // and relies on the thread being about to end.
    raw->finished = true;
  });
  // The id must not be in the map already. Overwriting an entry would destroy its std::thread, and
  // destroying one that is still joinable terminates the process.
  running_[id] = std::move(state);
}

// Returns nothing for an unknown id. The two counters are loaded one after the other, so they may
// come from slightly different moments.
std::optional<ImportProgress> ImportManager::progress(const std::string& file_id) const {
  std::lock_guard lock(mutex_);
  auto it = running_.find(file_id);
  if (it == running_.end()) return std::nullopt;
  return ImportProgress{it->second->received.load(), it->second->total.load()};
}

// Only sets the flag and does not wait for the worker; an unknown id is ignored.
void ImportManager::cancel(const std::string& file_id) {
  std::lock_guard lock(mutex_);
  auto it = running_.find(file_id);
  if (it != running_.end()) it->second->cancelled = true;
}

// Setting stopping_ and emptying the map under one lock means no later start() can add a thread
// that nobody joins. The joins happen outside the lock, so progress() and cancel() are not blocked
// meanwhile. A second call, as from the destructor, finds an empty map.
void ImportManager::stopAll() {
  std::map<std::string, std::unique_ptr<Running>> all;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& [id, state] : running_) state->cancelled = true;
    all.swap(running_);
  }
  for (auto& [id, state] : all)
    if (state->thread.joinable()) state->thread.join();
}

// The caller must hold mutex_.
void ImportManager::reapFinished() {
  for (auto it = running_.begin(); it != running_.end();) {
    if (it->second->finished) {
      it->second->thread.join();
      it = running_.erase(it);
    } else {
      ++it;
    }
  }
}

void ImportManager::run(const ImportJob& job, Running& state) {
  media::PartialFile partial(rt_.newTempPath());
  std::string head;
  fetch::FetchResult result;
  if (auto st = partial.open(); !st) {
    result.failure = fetch::FetchFailure::kSinkFailed;
  } else {
    fetch::FetchRequest request;
    request.url = job.url;
    request.rule = rt_.fetchRule;
    request.max_bytes = static_cast<std::uint64_t>(job.maxBytes);
    request.timeout = std::chrono::hours(6);
    request.cancelled = &state.cancelled;
    request.on_data = [&](std::string_view chunk) {
      // Collects the first kSniffBytes across as many chunks as it takes, for guessing the type
      // later without reading the file back.
      if (head.size() < media::kSniffBytes)
        head.append(chunk.substr(0, media::kSniffBytes - head.size()));
      return partial.append(chunk.data(), chunk.size());
    };
    request.on_progress = [&](std::uint64_t received, std::uint64_t total) {
      state.received = received;
      state.total = total;
    };
    result = fetch::fetchUrl(request);
    state.received = result.received;
    if (result.ok())
      if (auto st = partial.finish(); !st) result.failure = fetch::FetchFailure::kSinkFailed;
  }
  if (result.failure == fetch::FetchFailure::kCancelled) return;  // the row is being deleted

  // The connection is taken only now, so a download that may last hours does not occupy one.
  auto db = rt_.app.db.acquire();
  if (!db) {
    rt_.app.log.failure("import " + job.fileId, db.error().message);
    return;
  }
  Db& conn = **db;
  auto tx = Transaction::begin(conn);
  if (!tx) return;
  auto row = loadFile(conn, job.userId, job.fileId);
  if (!row || row->status != "importing") return;  // deleted meanwhile: keep nothing

  std::string failure = result.ok() ? std::string() : failureCode(result, job);
  if (failure.empty()) {
    // What landed meanwhile counts too (uploads check their own size only at their end).
    auto used = conn.query(
        "SELECT coalesce(sum(size), 0) FROM files WHERE user_id = ? AND kind = 'file' AND id <> ?",
        job.userId, job.fileId);
    // The query leaves out this import's own row because its bytes are added here. With a quota of
    // 1048576, 921600 bytes used and 921600 received, the sum 1843200 is over and the import
    // fails.
    if (used.next() && used.i64(0) + static_cast<std::int64_t>(result.received) > job.quotaBytes)
      failure = "insufficient_storage";
  }
  if (!failure.empty()) {
    (void)conn.run(
        "UPDATE files SET status = 'failed', error_code = ?, updated_at = ? WHERE id = ?", failure,
        nowMs(), job.fileId);
    (void)tx->commit();
    return;
  }
  std::string name = row->name;
  if (!job.nameGiven) {
    // The empty fallback lets a missing or unusable suggestion be recognised, in which case the
    // provisional name stays.
    std::string suggested = media::cleanItemName(dispositionName(result.content_disposition), "");
    if (!suggested.empty()) {
      auto unique = uniqueName(conn, job.userId, row->parentId, suggested, job.fileId);
      if (unique) name = *unique;
    }
  }
  // Has to follow the renaming, because the guess uses the final name along with the first bytes.
  std::string mime = media::guessFileMime(name, head);
  std::string announced = headerMime(result.content_type);
  // The server's type only fills in for bytes nothing else recognises, and never makes an
  // image or an active document out of them.
  if (mime == "application/octet-stream" && !announced.empty() &&
      !announced.starts_with("image/") && !announced.starts_with("text/") &&
      announced.find("xml") == std::string::npos &&
      announced.find("javascript") == std::string::npos)
    mime = announced;
  auto updated = conn.run(
      "UPDATE files SET status = 'ready', name = ?, mime = ?, size = ?, error_code = '',"
      " updated_at = ? WHERE id = ?",
      name, mime, static_cast<std::int64_t>(result.received), nowMs(), job.fileId);
  // The file is moved into place before the commit, so a committed ready row has its content. If
  // the move fails, the function returns without committing the update.
  if (!updated || !partial.keepAs(blobPath(rt_, job.fileId))) {
    rt_.app.log.line("import " + job.fileId + " could not be stored");
    return;
  }
  // Without the commit no ready row refers to the file just moved, so it is removed again.
  if (auto st = tx->commit(); !st) ::unlink(blobPath(rt_, job.fileId).c_str());
}

}  // namespace notes::files
