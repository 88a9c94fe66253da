#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "core/result.h"

namespace notes::media {

// Writes all `n` bytes, going on after short writes and interrupted calls; false on any error.
bool writeAll(int fd, const void* data, std::size_t n);

// Creates `path` (which must not exist yet), writes `data` and flushes it to disk.
Status writeNewFile(const std::filesystem::path& path, std::string_view data);

// An open file being filled by a transfer. Unless kept, the file is removed when this object
// goes away, so that an aborted or refused transfer leaves nothing behind.
class PartialFile {
 public:
  explicit PartialFile(std::filesystem::path path) : path_(std::move(path)) {}
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  ~PartialFile();

  Status open();
  bool append(const char* data, std::size_t n);
  // Flushes and closes; the file stays until kept or destroyed.
  Status finish();
  // Moves the finished file to its final place; from then on it is no longer removed.
  Status keepAs(const std::filesystem::path& final_path);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

}  // namespace notes::media
