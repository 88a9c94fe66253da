/*
 * Answers test requests from a table of canned replies and keeps a log of what was asked. The
 * constructor opens the socket and starts a background thread, which accepts a connection, reads
 * the request head, looks up the path and sends the reply. Tests add routes and read the log from
 * their own thread, so the mutex guards both. The destructor stops the server if the test has not
 * done so already.
 */
#pragma once

// Test helper: a minimal HTTP/1.1 server on 127.0.0.1 (one connection at a
// time, Connection: close), enough for update manifests and packages.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pennory::testing {

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string location;  // for redirects
  };

  LoopbackHttpServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port was left at 0, so the kernel picks a free one at bind and getsockname reads it back
    // for url().
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd_, 16) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { loop(); });
  }
  ~LoopbackHttpServer() { stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void stop() {
    // The exchange lets just one call through, so an explicit stop() followed by the destructor
    // joins the thread once.
    if (stopped_.exchange(true)) return;
    // The join comes before the close, because the loop may still be polling this descriptor.
    thread_.join();
    close(fd_);
  }

  void route(const std::string& path, Reply reply) {
    std::lock_guard lock(mu_);
    routes_[path] = std::move(reply);
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Request lines and Accept headers seen so far, e.g. "GET /x|application/json".
  std::vector<std::string> requests() const {
    std::lock_guard lock(mu_);
    return requests_;
  }

 private:
  void loop() {
    while (!stopped_) {
      pollfd p{fd_, POLLIN, 0};
      // The 50 ms limit is what lets an idle loop notice stopped_, as nothing else wakes it.
      if (poll(&p, 1, 50) <= 0) continue;
      int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c >= 0) {
        serve(c);
        close(c);
      }
    }
  }

  void serve(int c) {
    std::string req;
    char buf[4096];
    // The head may arrive in several pieces, so reading goes on until the blank line. A client
    // that stays silent for five seconds or closes early gets no reply and is not logged.
    while (req.find("\r\n\r\n") == std::string::npos) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) return;
      ssize_t n = read(c, buf, sizeof buf);
      if (n <= 0) return;
      req.append(buf, static_cast<std::size_t>(n));
    }
    auto sp1 = req.find(' '), sp2 = req.find(' ', sp1 + 1);
    std::string path = req.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string accept;
    if (auto a = req.find("\r\nAccept: "); a != std::string::npos) {
      // For "GET /x HTTP/1.1" followed by the Accept line, a is 15, the value starts at 25, and
      // the search from a + 2 skips the line break just matched.
      accept = req.substr(a + 10, req.find("\r\n", a + 2) - a - 10);
    }
    Reply reply{404, "not found", ""};
    {
      // The reply is copied under the lock, so the slow send below does not block route() or
      // requests().
      std::lock_guard lock(mu_);
      requests_.push_back("GET " + path + "|" + accept);
      if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                       " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                       "\r\nConnection: close\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    std::string out = head + "\r\n" + reply.body;
    std::size_t done = 0;
    while (done < out.size()) {
      // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
      // would end the test process.
      ssize_t n = send(c, out.data() + done, out.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopped_{false};
  std::thread thread_;
  mutable std::mutex mu_;
  std::map<std::string, Reply> routes_;
  std::vector<std::string> requests_;
};

}  // namespace pennory::testing
