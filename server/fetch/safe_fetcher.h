#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fetch/address_policy.h"

namespace notes::fetch {

// Must run once before any thread fetches (libcurl's global state).
bool startHttpClient(std::string* error);

enum class FetchFailure {
  kInvalidUrl,  // not an absolute http(s) address
  kBlocked,     // a connection or a redirect would reach a refused address
  kTooLarge,    // more than max_bytes
  kTimeout,     // the whole transfer, redirects included, took too long
  kCancelled,   // the cancel flag was raised
  kHttpStatus,  // the final answer was not 2xx
  kTooManyRedirects,
  kSinkFailed,  // the data callback refused a chunk (disk full, ...)
  kNetwork,     // DNS, connection, TLS, truncated transfer
};

struct FetchRequest {
  std::string url;
  AddressRule rule = AddressRule::kPublicOnly;
  std::uint64_t max_bytes = 0;  // 0: no limit
  // Stops quietly once this much of the body has arrived and reports success with `truncated`
  // (a page's metadata sits in its first part). 0: read everything.
  std::uint64_t stop_after_bytes = 0;
  std::chrono::milliseconds timeout{30'000};
  int max_redirects = 5;
  // Pages for metadata may come compressed; file imports are stored byte for byte.
  bool decode_content = false;
  std::string accept = "*/*";
  // Receives the body of the final answer (never the body of a redirect or an error page).
  // Returning false stops the transfer with kSinkFailed.
  std::function<bool(std::string_view chunk)> on_data;
  // Bytes received so far and the announced total (0 when unknown). Called often; keep it cheap.
  std::function<void(std::uint64_t received, std::uint64_t total)> on_progress;
  const std::atomic<bool>* cancelled = nullptr;
};

struct FetchResult {
  std::optional<FetchFailure> failure;
  std::string message;  // English, for logs and the import's `error`
  long status = 0;
  std::string final_url;
  std::string content_type;
  std::string content_disposition;
  std::uint64_t received = 0;
  bool truncated = false;
  bool ok() const { return !failure.has_value(); }
};

// One GET with redirects followed by hand: every hop's address is parsed again and every
// connection's resolved address is checked against the rule just before the socket opens, so
// neither a redirect nor a DNS answer that changes between check and use reaches a refused
// network. Environment proxies are ignored, since a proxy would hide the real destination.
FetchResult fetchUrl(const FetchRequest& request);

}  // namespace notes::fetch
