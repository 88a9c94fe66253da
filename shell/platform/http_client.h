#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"

namespace pennory::platform {

struct HttpRequest {
  std::string url;
  std::string accept;     // value of the Accept header
  std::size_t max_bytes;  // the transfer fails once the body grows past this
};

struct HttpResponse {
  long status = 0;
  std::vector<std::uint8_t> body;
};

// A blocking GET for the update task's thread. Only http and https URLs are
// fetched; redirects are followed. Any HTTP status is an answer, not an
// error: the caller decides which statuses count as failures.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual Result<HttpResponse> get(const HttpRequest& request) = 0;
  // Makes a transfer in progress (and every later one) fail soon; callable
  // from any thread, used when the process ends.
  virtual void cancel() {}
};

}  // namespace pennory::platform
