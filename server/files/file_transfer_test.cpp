// Streamed uploads through the real server: memory stays flat, limits hold before and during
// the transfer, and an upload that does not finish leaves nothing behind.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/media_client.h"

namespace notes::test {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// The byte at `offset` of the generated upload: cheap to check at any position.
char patternAt(std::size_t offset) {
  // The first term alone repeats after 256 bytes. The second adds one more every 4099 bytes, so
  // data shifted by whole blocks is noticed: offsets 0 and 4352 agree in the first term but give 0
  // and 1 in total.
  return static_cast<char>((offset * 7 + offset / 4099) & 0xFF);
}

// A raw connection that sends an upload's head and only part of its body.
class PartialUpload {
 public:
  // Returns once `sent` bytes have been handed to the socket and leaves the connection open. With
  // `sent` below `announced` the server keeps waiting for the rest, which holds the upload in the
  // middle of its transfer.
  PartialUpload(const TestServer& server, const std::string& token, std::size_t announced,
                std::size_t sent,
                const std::string& target = "/api/v1/files/upload?name=partial.bin") {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server.port()));
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    // A failed connect is only recorded, so tests have to check connected() before they rely on an
    // answer.
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    std::string head = "POST " + target +
                       " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       "Authorization: Bearer " +
                       token + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(announced) + "\r\n\r\n";
    send(head);
    std::string body(64 * 1024, 'p');
    // Sends pieces of 64 KiB with a shorter last one: 100000 bytes go out as 65536 and 34464.
    for (std::size_t done = 0; done < sent; done += body.size())
      send(body.substr(0, std::min(body.size(), sent - done)));
  }
  ~PartialUpload() { close(); }
  bool connected() const { return connected_; }
  // The status line of the answer (waits up to 20 s).
  std::string statusLine() {
    timeval tv{20, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string got;
    char buf[512];
    // An answer can arrive in several pieces, so reading goes on to the first line end. On a
    // timeout or a closed connection, whatever has arrived is returned.
    while (got.find("\r\n") == std::string::npos) {
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got.substr(0, got.find("\r\n"));
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the socket as closed, so a call to close() followed by the destructor does not close
    // the same number twice.
    fd_ = -1;
  }

 private:
  // ::send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
  // closed by the server into an error return; otherwise SIGPIPE could end the test process.
  void send(const std::string& data) {
    std::size_t off = 0;
    while (off < data.size()) {
      ssize_t n = ::send(fd_, data.data() + off, data.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return;
      off += static_cast<std::size_t>(n);
    }
  }
  int fd_ = -1;
  bool connected_ = false;
};

TEST(FileTransfer, LargeUploadIsStreamedToDisk) {
  TestServer server;
  std::string token = server.newUserToken("big@example.com");
  int pid = serverPid(server);
  ASSERT_GT(pid, 0);
  // Reset before the first reading, so that an earlier peak from the server's start does not hide
  // growth during the upload.
  resetPeakRss(pid);
  long before = peakRssKib(pid);

  const std::size_t size = 512 * kMiB;
  auto c = server.client();
  c.set_write_timeout(120);
  httplib::Headers headers = {{"Authorization", "Bearer " + token}};
  auto res = c.Post(
      "/api/v1/files/upload?name=disk.img", headers, size,
      [](size_t offset, size_t length, httplib::DataSink& sink) {
        // Each piece is generated from its offset and holds at most 256 KiB, so the test does not
        // keep the 512 MiB in memory either.
        std::string chunk(std::min<std::size_t>(length, 256 * 1024), '\0');
        for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = patternAt(offset + i);
        return sink.write(chunk.data(), chunk.size());
      },
      "application/octet-stream");
  Reply r = toReply(res);
  ASSERT_EQ(r.status, 201) << r.body;
  EXPECT_EQ(r.json["size"], size);

  // Peak memory grew by far less than the file: it was never held whole.
  long after = peakRssKib(pid);
  ASSERT_GT(after, 0);
  RecordProperty("peak_rss_kib_before", static_cast<int>(before));
  RecordProperty("peak_rss_kib_after", static_cast<int>(after));
  // The bound is 48 MiB for a file of 512 MiB: room for buffers, but far too little to hold the
  // body.
  EXPECT_LT(after - before, 48 * 1024)
      << "peak RSS grew from " << before << " to " << after << " KiB";

  // The bytes landed intact: spot checks through range requests.
  for (std::size_t at : {std::size_t{0}, 300 * kMiB + 12345, size - 16}) {
    Reply part =
        fetchMedia(server, r.json["download_url"], "",
                   {{"Range", "bytes=" + std::to_string(at) + "-" + std::to_string(at + 15)}});
    // Both ends of a byte range are inclusive, so at to at + 15 is 16 bytes. The three positions
    // cover the start, an uneven place in the middle and the very last bytes.
    ASSERT_EQ(part.status, 206);
    std::string expected(16, '\0');
    for (std::size_t i = 0; i < 16; ++i) expected[i] = patternAt(at + i);
    EXPECT_EQ(part.body, expected) << "at " << at;
  }
}

TEST(FileTransfer, LimitsHoldBeforeTheTransfer) {
  TestServer server({"--max-file-mb", "1"});
  std::string token = server.newUserToken("limits@example.com");
  EXPECT_EQ(server.get("/files", token).json["usage"]["max_file_bytes"], kMiB);

  Reply over = uploadFile(server, token, "over.bin", std::string(kMiB + 1, 'o'));
  EXPECT_EQ(over.status, 413);
  EXPECT_EQ(over.code(), "file_too_large");
  // Together with the upload before it, this pins the edge: exactly 1 MiB passes, one byte more
  // does not.
  EXPECT_EQ(uploadFile(server, token, "exact.bin", std::string(kMiB, 'e')).status, 201);

  runSql(server, "UPDATE users SET files_quota_mb = 2 WHERE email = 'limits@example.com'");
  // The quota is now 2 MiB and exact.bin uses half of it, so this file fills it to the last byte
  // and is still accepted. A single further byte must then fail.
  EXPECT_EQ(uploadFile(server, token, "second.bin", std::string(kMiB, 's')).status, 201);
  Reply full = uploadFile(server, token, "third.bin", "x");
  EXPECT_EQ(full.status, 507);
  EXPECT_EQ(full.code(), "insufficient_storage");

  // Without a Content-Length (chunked) the size cannot be checked first.
  auto c = server.client();
  httplib::Headers headers = {{"Authorization", "Bearer " + token}};
  auto chunked = c.Post(
      "/api/v1/files/upload?name=chunked.bin", headers,
      [](size_t offset, httplib::DataSink& sink) {
        // The first call sends three bytes and the next one ends the body. No total size is given
        // to the client, so it sends the body chunked, without a Content-Length.
        if (offset > 0) {
          sink.done();
          return true;
        }
        return sink.write("abc", 3);
      },
      "application/octet-stream");
  Reply r = toReply(chunked);
  EXPECT_EQ(r.status, 411);
  EXPECT_EQ(r.code(), "length_required");
  EXPECT_TRUE(entriesOf(server, "media/tmp").empty());
  // The two accepted uploads, exact.bin and second.bin; the refused ones left no stored bytes.
  EXPECT_EQ(entriesOf(server, "media/files").size(), 2u);
}

TEST(FileTransfer, OtherRoutesKeepTheUsualBodyLimit) {
  TestServer server;
  std::string token = server.newUserToken("json@example.com");
  // Announced, never sent: the answer comes before any of it is read.
  PartialUpload huge(server, token, 512 * kMiB, 0, "/api/v1/notes");
  ASSERT_TRUE(huge.connected());
  // The large body allowance belongs to the upload route alone. No body byte was sent, so this
  // answer can rest only on the announced length.
  EXPECT_EQ(huge.statusLine(), "HTTP/1.1 413 Payload Too Large");
}

TEST(FileTransfer, AbortedUploadLeavesNothingAndFreesItsSlot) {
  // With a single slot, one unfinished upload is enough to make the next one fail.
  TestServer server({"--max-transfers", "1"});
  std::string token = server.newUserToken("abort@example.com");
  {
    PartialUpload upload(server, token, 8 * kMiB, 1 * kMiB);
    ASSERT_TRUE(upload.connected());
    // While it runs it holds the user's only transfer slot.
    ASSERT_TRUE(eventually([&] { return entriesOf(server, "media/tmp").size() == 1; }));
    // The temporary file shows that the first upload is past its checks and holds the slot.
    // Without waiting for it, this request could come first and succeed.
    Reply busy = uploadFile(server, token, "second.bin", "x");
    EXPECT_EQ(busy.status, 429);
    EXPECT_EQ(busy.code(), "too_many_transfers");
  }  // the client goes away mid-body
  // The server notices the closed connection some time after the client has gone, so the cleanup
  // is polled for.
  EXPECT_TRUE(eventually([&] { return entriesOf(server, "media/tmp").empty(); }));
  EXPECT_TRUE(server.get("/files", token).json["items"].empty());
  // Neither a row nor stored bytes may remain. The upload that follows shows that the slot was
  // released too, again by polling.
  EXPECT_TRUE(entriesOf(server, "media/files").empty());
  EXPECT_TRUE(
      eventually([&] { return uploadFile(server, token, "after.bin", "ok").status == 201; }));
}

}  // namespace
}  // namespace notes::test
