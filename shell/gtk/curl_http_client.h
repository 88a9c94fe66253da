#pragma once

#include <atomic>
#include <chrono>

#include "platform/http_client.h"

namespace pennory::gtk {

// HTTP GET over libcurl for the update task. Only http and https, also
// after redirects; a transfer that moves no data for `stall_timeout` fails,
// as does a body larger than the request's cap.
class CurlHttpClient final : public platform::HttpClient {
 public:
  explicit CurlHttpClient(std::chrono::seconds stall_timeout = std::chrono::seconds(30));
  Result<platform::HttpResponse> get(const platform::HttpRequest& request) override;
  void cancel() override { cancelled_ = true; }

 private:
  std::chrono::seconds stall_timeout_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace pennory::gtk
