/*
 * Answers a request with a file from disk. The file is opened and measured first, then the headers
 * are set, then the Range header narrows what is sent, and last the descriptor goes to the
 * response. The common headers are set before the range is judged, so a 416 carries them as well.
 */
#include "media/file_response.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "media/byte_range.h"

namespace notes::media {
namespace {

// Closes the descriptor on each early return, such as the 416 and the empty file.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

Status sendStoredFile(RequestContext& ctx, const ServedFile& file) {
  Fd fd;
  fd.fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0) {
    return notFound("The stored file is gone.");
  }
  auto size = static_cast<std::uint64_t>(st.st_size);
  auto& res = ctx.res;
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; style-src 'unsafe-inline'; sandbox");
  res.set_header("Content-Disposition", contentDisposition(file.disposition, file.name));
  res.set_header("Accept-Ranges", "bytes");
  res.set_header("Cache-Control", file.cacheable ? "private, max-age=86400" : "private, no-store");

  // These defaults mean the whole file; they stand unless the parsed range is partial.
  std::uint64_t first = 0, length = size;
  if (ctx.req.has_header("Range")) {
    ByteRange range = parseByteRange(ctx.req.get_header_value("Range"), size);
    if (range.kind == ByteRange::Kind::kUnsatisfiable) {
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      return Error{416, "range_not_satisfiable", "The requested range is outside the file."};
    }
    if (range.kind == ByteRange::Kind::kPartial) {
      first = range.first;
      length = range.length();
      res.status = 206;
      // For bytes 0 to 99 of a 1000-byte file this reads "bytes 0-99/1000"; the last position is
      // inclusive.
      res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                          std::to_string(range.last) + "/" + std::to_string(size));
    }
  }
  if (length == 0) {
    res.status = res.status == 206 ? 206 : 200;
    res.set_content("", file.mime);
    return {};
  }
  // The exchange leaves -1 in the guard, so its destructor skips the close and the descriptor
  // stays open for the response.
  res.set_file(std::exchange(fd.fd, -1), first, length, file.mime);
  return {};
}

}  // namespace notes::media
