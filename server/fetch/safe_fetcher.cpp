/*
 * Performs a GET with libcurl, one hop at a time, under a single deadline for the whole chain.
 * fetchUrl configures the handle for each hop and runs it, while the callbacks check addresses,
 * pass on body bytes, collect headers and watch for cancellation. They share a Transfer, in which
 * they note why they stopped a hop, since libcurl's own code would only say that a callback
 * aborted. fetchUrl reads those notes before the libcurl code, then either follows a redirect or
 * builds the result. startHttpClient has to run before any of this.
 */
#include "fetch/safe_fetcher.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <memory>
#include <mutex>

#include "core/text.h"
#include "fetch/http_url.h"

namespace notes::fetch {
namespace {

using Clock = std::chrono::steady_clock;

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using SlistHandle = std::unique_ptr<curl_slist, SlistDeleter>;

// State shared with libcurl's callbacks during one hop.
struct Transfer {
  const FetchRequest* request = nullptr;
  CURL* easy = nullptr;
  bool blocked = false;
  bool connected = false;
  bool too_large = false;
  bool sink_failed = false;
  bool cancelled = false;
  bool stopped_early = false;
  std::uint64_t received = 0;
  std::string content_type;
  std::string content_disposition;
};

// libcurl calls this after name resolution for each address it is about to try, so the address
// checked is the one connected to. A refused address yields CURL_SOCKET_BAD, and libcurl may go on
// to the next one.
curl_socket_t openSocket(void* clientp, curlsocktype purpose, curl_sockaddr* address) {
  auto* t = static_cast<Transfer*>(clientp);
  if (purpose != CURLSOCKTYPE_IPCXN ||
      !addressAllowed(reinterpret_cast<const sockaddr*>(&address->addr), t->request->rule)) {
    t->blocked = true;
    return CURL_SOCKET_BAD;
  }
  // Records that an address passed the rule, not that the connection succeeded. It lets fetchUrl
  // tell a blocked host from one that was allowed but unreachable.
  t->connected = true;
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Reads the status of the latest response, so the callbacks can tell a 2xx body from that of a
// redirect or an error.
bool finalBody(Transfer* t) {
  long code = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
  return code >= 200 && code < 300;
}

size_t onWrite(char* data, size_t size, size_t count, void* userp) {
  auto* t = static_cast<Transfer*>(userp);
  size_t n = size * count;
  if (!finalBody(t)) return n;  // redirect and error bodies are read and dropped
  const auto& r = *t->request;
  // The check comes before delivery, so the sink never gets more than max_bytes. With a limit of
  // 100000 and 98304 received, a chunk of 16384 is refused whole.
  if (r.max_bytes != 0 && t->received + n > r.max_bytes) {
    t->too_large = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t->received += n;
  if (r.on_data && !r.on_data(std::string_view(data, n))) {
    t->sink_failed = true;
    return CURL_WRITEFUNC_ERROR;
  }
  // Checked after delivery, so the sink can get somewhat more than stop_after_bytes, by up to the
  // rest of the last chunk. The error return merely ends the transfer; stopped_early makes
  // fetchUrl treat it as success.
  if (r.stop_after_bytes != 0 && t->received >= r.stop_after_bytes) {
    t->stopped_early = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* userp) {
  auto* t = static_cast<Transfer*>(userp);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {  // a new answer (after 100 Continue or a redirect)
    t->content_type.clear();
    t->content_disposition.clear();
    return n;
  }
  auto colon = line.find(':');
  // Header lines arrive one at a time, including the blank line that ends them, which has no
  // colon.
  if (colon == std::string_view::npos) return n;
  std::string name = asciiLower(line.substr(0, colon));
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
    value.remove_suffix(1);
  if (name == "content-type") t->content_type = value;
  if (name == "content-disposition") t->content_disposition = value;
  return n;
}

int onProgress(void* clientp, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(clientp);
  const auto& r = *t->request;
  // libcurl also calls this while no data flows, so a cancellation is noticed on a stalled
  // connection as well.
  if (r.cancelled && r.cancelled->load()) {
    t->cancelled = true;
    return 1;
  }
  // An announced length over the limit ends the transfer without waiting for the bytes. The status
  // check keeps a large error page from being reported as kTooLarge instead of kHttpStatus.
  if (r.max_bytes != 0 && dltotal > 0 && static_cast<std::uint64_t>(dltotal) > r.max_bytes &&
      finalBody(t)) {
    t->too_large = true;
    return 1;
  }
  if (r.on_progress && finalBody(t))
    r.on_progress(t->received, dltotal > 0 ? static_cast<std::uint64_t>(dltotal) : 0);
  return 0;
}

FetchResult failure(FetchFailure kind, std::string message) {
  FetchResult r;
  r.failure = kind;
  r.message = std::move(message);
  return r;
}

}  // namespace

bool startHttpClient(std::string* error) {
  static std::once_flag once;
  static CURLcode code = CURLE_OK;
  // The outcome is kept in a static, so later calls return the first result without initialising
  // again.
  std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (code != CURLE_OK && error) *error = curl_easy_strerror(code);
  return code == CURLE_OK;
}

FetchResult fetchUrl(const FetchRequest& request) {
  auto parsed = parseHttpUrl(request.url);
  if (!parsed) return failure(FetchFailure::kInvalidUrl, "not an http(s) address");

  EasyHandle easy(curl_easy_init());
  if (!easy) return failure(FetchFailure::kNetwork, "cannot start a transfer");
  CURL* c = easy.get();
  SlistHandle headers(curl_slist_append(nullptr, ("Accept: " + request.accept).c_str()));

  // Fixed once before the loop, so a chain of slow redirects can't restart the clock.
  const auto deadline = Clock::now() + request.timeout;
  std::string url = parsed->url;
  for (int hop = 0;; ++hop) {
    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Returning at zero is needed, because libcurl reads a timeout of 0 as no limit.
    if (remaining.count() <= 0) return failure(FetchFailure::kTimeout, "timed out");

    // New flags for each hop. If connected stayed set from the first hop, a redirect to a refused
    // address would be reported as kNetwork instead of kBlocked.
    Transfer t;
    t.request = &request;
    t.easy = c;
    // Clears all options but keeps open connections. One that is reused skips openSocket, yet it
    // passed the same rule earlier in this call, as the handle lives no longer than the call.
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // An empty string, unlike leaving the option unset, also turns off proxies from the
    // environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Mozilla/5.0 (compatible; PennoryNotes/1.0)");
    // The empty string asks for every encoding this libcurl can decode. on_data and max_bytes then
    // see decoded bytes.
    if (request.decode_content) curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min<std::int64_t>(remaining.count(), 15'000)));
    // A transfer that stalls for a minute is given up, whatever time is left.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

    CURLcode code = curl_easy_perform(c);
    if (t.cancelled) return failure(FetchFailure::kCancelled, "cancelled");
    if (t.too_large) return failure(FetchFailure::kTooLarge, "larger than allowed");
    if (t.sink_failed) return failure(FetchFailure::kSinkFailed, "could not store the data");
    if (code != CURLE_OK && !t.stopped_early) {
      // Every address the name resolved to was refused: nothing was ever connected.
      if (t.blocked && !t.connected)
        return failure(FetchFailure::kBlocked, "address is private or reserved");
      if (code == CURLE_OPERATION_TIMEDOUT) return failure(FetchFailure::kTimeout, "timed out");
      return failure(FetchFailure::kNetwork, curl_easy_strerror(code));
    }

    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400) {
      char* location = nullptr;
      // libcurl has already made the Location absolute. The string belongs to the handle, so it is
      // parsed into a copy before the next reset.
      curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
      if (location != nullptr) {
        // With a limit of 5, hops 0 to 4 may redirect, which allows six requests in all. A limit
        // of 0 refuses the first redirect.
        if (hop >= request.max_redirects)
          return failure(FetchFailure::kTooManyRedirects, "too many redirects");
        auto next = parseHttpUrl(location);
        if (!next) return failure(FetchFailure::kInvalidUrl, "redirect to a non-http address");
        url = next->url;
        continue;
      }
    }
    FetchResult result;
    result.status = status;
    result.final_url = url;
    result.content_type = std::move(t.content_type);
    result.content_disposition = std::move(t.content_disposition);
    result.received = t.received;
    result.truncated = t.stopped_early;
    // A redirect status without a Location also ends up here. The status and headers are filled in
    // despite the failure.
    if (status < 200 || status >= 300) {
      result.failure = FetchFailure::kHttpStatus;
      result.message = "the server answered " + std::to_string(status);
    }
    return result;
  }
}

}  // namespace notes::fetch
