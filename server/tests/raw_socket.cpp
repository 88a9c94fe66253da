/*
 * Opens one TCP connection to the loopback address and lets a test send arbitrary bytes and read
 * HTTP answers one at a time. The constructor either connects or leaves fd_ at -1, and the other
 * methods check for that or fail on it. Bytes received beyond the current answer stay in pending_
 * for the next readAnswer, and readable looks there before it asks the socket.
 */
#include "tests/raw_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace notes::test {

RawSocket::RawSocket(int port, const std::string& source) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ >= 0 && !source.empty()) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one and only the source address is fixed.
    if (::inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RawSocket::~RawSocket() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawSocket::send(const std::string& bytes) {
  size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
    // into an error return instead of SIGPIPE.
    ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return fd_ >= 0;
}

bool RawSocket::readable(std::chrono::milliseconds wait) {
  if (!pending_.empty()) return true;
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
}

std::string RawSocket::readAnswer(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  std::string& buf = pending_;
  // Returns the full size of the first answer in the buffer, or 0 while more bytes are needed.
  auto complete = [&buf]() -> size_t {
    size_t end = buf.find("\r\n\r\n");
    if (end == std::string::npos) return 0;
    std::string head = buf.substr(0, end);
    // Header names may come in any case, so the search below runs on a lowercase copy. The 17
    // added there is the length of the line break plus "content-length:".
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t length = 0;
    if (auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
      length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    // 1xx answers have no body and are followed by the real one.
    size_t total = end + 4 + length;
    return buf.size() >= total ? total : 0;
  };
  while (fd_ >= 0) {
    if (size_t total = complete()) {
      std::string answer = buf.substr(0, total);
      // Removes just this answer; one that arrived in the same read waits for the next call.
      buf.erase(0, total);
      return answer;
    }
    // The time left is worked out anew on each round, so a server that drips bytes cannot stretch
    // the total beyond the timeout.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char chunk[65536];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    buf.append(chunk, static_cast<size_t>(n));
  }
  // Reached on timeout, close or error. The incomplete bytes are handed over and dropped from the
  // buffer, so they cannot mix with a later answer.
  std::string partial = buf;
  buf.clear();
  return partial;
}

int statusOf(const std::string& answer) {
  // "HTTP/1.1 200" is 12 characters long and its code starts at offset 9, so anything shorter has
  // no complete code.
  if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return 0;
  return std::atoi(answer.c_str() + 9);
}

}  // namespace notes::test
