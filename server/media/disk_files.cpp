/*
 * Creates files exclusively, fills them through one shared write loop and flushes them before
 * reporting success. writeNewFile does all of this in a single call for data already in memory.
 * PartialFile spreads it over open, append, finish and keepAs, called in that order.
 */
#include "media/disk_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace notes::media {
namespace {

Error storageFailed(const std::string& what) {
  return Error{500, "storage_failed", what + ": " + std::strerror(errno)};
}

}  // namespace

bool writeAll(int fd, const void* data, std::size_t n) {
  const char* at = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t put = ::write(fd, at, n);
    // An interrupted write returns -1 without having moved any bytes, so at and n still fit and
    // the same call is repeated.
    if (put < 0 && errno == EINTR) continue;
    // Zero counts as failure too: n would not shrink and the loop could spin forever.
    if (put <= 0) return false;
    at += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

Status writeNewFile(const std::filesystem::path& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return storageFailed("cannot create " + path.string());
  bool ok = writeAll(fd, data.data(), data.size()) && ::fdatasync(fd) == 0;
  // Built before close and unlink, since either may overwrite the errno that the message reads.
  Error failure = ok ? Error{} : storageFailed("cannot write " + path.string());
  ::close(fd);
  if (!ok) {
    ::unlink(path.c_str());
    return failure;
  }
  return {};
}

PartialFile::~PartialFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!kept_) ::unlink(path_.c_str());
}

Status PartialFile::open() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd_ < 0) return storageFailed("cannot create " + path_.string());
  return {};
}

bool PartialFile::append(const char* data, std::size_t n) {
  return fd_ >= 0 && writeAll(fd_, data, n);
}

Status PartialFile::finish() {
  if (fd_ < 0) return Error{500, "storage_failed", "the file is not open"};
  bool ok = ::fdatasync(fd_) == 0;
  Error failure = ok ? Error{} : storageFailed("cannot flush " + path_.string());
  // close stands on the left of && so that it runs even after a failed flush.
  ok = ::close(fd_) == 0 && ok;
  // Keeps the destructor from closing the descriptor a second time, and makes later appends return
  // false.
  fd_ = -1;
  if (!ok) return failure.code.empty() ? storageFailed("cannot close " + path_.string()) : failure;
  return {};
}

Status PartialFile::keepAs(const std::filesystem::path& final_path) {
  if (::rename(path_.c_str(), final_path.c_str()) != 0)
    return storageFailed("cannot move " + path_.string());
  kept_ = true;
  return {};
}

}  // namespace notes::media
