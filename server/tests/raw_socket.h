#pragma once
// A bare TCP connection to the server under test, for what an HTTP client
// library will not do: stop half-way through a head, drip bytes, hold a
// connection open, or keep sending a body after the answer came.

#include <chrono>
#include <string>

namespace notes::test {

class RawSocket {
 public:
  // Connects to 127.0.0.1:port, from `source` (another loopback address) if given.
  explicit RawSocket(int port, const std::string& source = "");
  ~RawSocket();
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool connected() const { return fd_ >= 0; }
  // Sends all of it; false once the peer has closed or reset.
  bool send(const std::string& bytes);
  // Whether bytes (or the peer's close) are waiting to be read.
  bool readable(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  // Reads one answer (head and a Content-Length body) within `timeout`;
  // what was read, possibly incomplete.
  std::string readAnswer(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  int fd_ = -1;
  std::string pending_;
};

// The status code of an answer read by readAnswer(), or 0.
int statusOf(const std::string& answer);

}  // namespace notes::test
