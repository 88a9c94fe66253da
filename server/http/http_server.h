#pragma once
// The HTTP/1.1 transport under the Router: Boost.Beast on one Asio event
// loop. Connections are read and written there without blocking; a request
// reaches a worker of the pool only once its head is in (and, for buffered
// routes, its whole body), so idle, slow and half-sent connections cost a
// socket and a little memory, never a worker.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "core/result.h"
#include "http/router.h"

namespace notes {

struct TransportLimits {
  // Waiting for the first byte of a request on a kept-alive connection.
  std::chrono::milliseconds idle{std::chrono::seconds(60)};
  // From the first byte of a request to the end of its head.
  std::chrono::milliseconds head{std::chrono::seconds(15)};
  // Longest pause in a body, and in writing an answer.
  std::chrono::milliseconds bodyProgress{std::chrono::seconds(30)};
  std::chrono::milliseconds writeProgress{std::chrono::seconds(30)};
  std::size_t maxHeaderBytes = 32 * 1024;
  // Open connections from one client address; more are closed at once.
  unsigned maxConnectionsPerAddress = 512;
  int backlog = 4096;
  unsigned workers = 32;
  bool logRequests = false;  // method, path and status on stderr
};

class HttpServer {
 public:
  HttpServer(Router& router, TransportLimits limits);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; answers the port (the chosen one for port 0).
  Result<int> listen(const std::string& host, int port);
  // Runs the event loop on a thread of its own.
  void start();
  // Stops accepting, ends every connection and waits for running handlers.
  void stop();

  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
};

}  // namespace notes
