/*
 * Performs one blocking GET per call on a fresh libcurl easy handle. get() keeps a Transfer on its
 * stack and gives its address to two callbacks, which libcurl calls from inside curl_easy_perform:
 * one collects the body up to the cap, the other polls the client's cancel flag. An HTTP error
 * status still comes back as a response; only failed, oversized or cancelled transfers become
 * errors.
 */
#include "gtk/curl_http_client.h"

#include <build_settings.h>
#include <curl/curl.h>

#include <memory>
#include <string>

namespace pennory::gtk {
namespace {

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// State of one transfer, shared by get() and its callbacks; cancelled points into the client,
// which must therefore outlive the call.
struct Transfer {
  platform::HttpResponse response;
  std::size_t max_bytes = 0;
  bool too_large = false;
  const std::atomic<bool>* cancelled = nullptr;
};

// Called once per chunk. The cap is inclusive: with max_bytes 1000 and 990 bytes held, 10 more are
// kept and 11 more are refused.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->response.body.size() + n > t->max_bytes) {
    t->too_large = true;
    return 0;  // aborts the transfer
  }
  t->response.body.insert(t->response.body.end(), data, data + n);
  return n;
}

// A non-zero answer makes libcurl abort, so a cancel takes effect at the next progress call, not
// at once.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

// The static is initialised once even when threads race here, and a failure is remembered, not
// retried.
bool global_init() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::chrono::seconds stall_timeout) : stall_timeout_(stall_timeout) {
  (void)global_init();
}

Result<platform::HttpResponse> CurlHttpClient::get(const platform::HttpRequest& request) {
  if (!global_init()) return make_error("http", "libcurl could not be initialised");
  // Nothing resets the flag, so a cancelled client refuses later requests as well.
  if (cancelled_) return make_error("http", "the transfer was cancelled");
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return make_error("http", "libcurl could not create a transfer");
  std::unique_ptr<curl_slist, SlistDeleter> headers(
      curl_slist_append(nullptr, ("Accept: " + request.accept).c_str()));

  Transfer t;
  t.max_bytes = request.max_bytes;
  t.cancelled = &cancelled_;
  char error[CURL_ERROR_SIZE] = {0};
  const std::string agent =
      std::string(build_settings::PRODUCT_NAME) + "/" + std::string(build_settings::APP_VERSION);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  // A manifest could otherwise point the download at file:// or other
  // schemes libcurl speaks; redirects are held to the same rule.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(stall_timeout_.count()));
  // Under 1 byte per second for the whole stall timeout counts as stalled; a slow download that
  // keeps moving has no overall time limit.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stall_timeout_.count()));
  // Stops early when the server announces a larger size; on_body catches bodies whose size is not
  // known beforehand.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &on_progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // Progress calls are off by default, and without them on_progress would never see a cancel.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

  CURLcode rc = curl_easy_perform(c);
  // Looked at before rc, because the abort in on_body reaches us as a plain write error.
  if (t.too_large || rc == CURLE_FILESIZE_EXCEEDED) {
    return make_error("http", "the download is larger than " + std::to_string(request.max_bytes) +
                                  " bytes: " + request.url);
  }
  if (rc != CURLE_OK) {
    std::string detail = error[0] ? error : curl_easy_strerror(rc);
    return make_error("http", detail);
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.response.status);
  return std::move(t.response);
}

}  // namespace pennory::gtk
