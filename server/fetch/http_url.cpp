/*
 * Turns address text into a checked HttpUrl by way of libcurl's URL handle. Both parsing and
 * resolving load the handle and then pass through fromHandle, which is where the scheme and host
 * rules are enforced, so a resolved reference meets the same rules as a typed address.
 */
#include "fetch/http_url.h"

#include <curl/curl.h>

#include <memory>

#include "core/text.h"

namespace notes::fetch {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* out = nullptr;
  // A component the address lacks is reported as an error code, which becomes nullopt here. The
  // text libcurl returns is allocated for the caller and has to go back through curl_free.
  if (curl_url_get(u, which, &out, flags) != CURLUE_OK || out == nullptr) return std::nullopt;
  std::string value(out);
  curl_free(out);
  return value;
}

std::optional<HttpUrl> fromHandle(CURLU* u) {
  auto scheme = part(u, CURLUPART_SCHEME);
  auto host = part(u, CURLUPART_HOST);
  auto url = part(u, CURLUPART_URL);
  if (!scheme || !host || !url || host->empty()) return std::nullopt;
  if (*scheme != "http" && *scheme != "https") return std::nullopt;
  HttpUrl out;
  out.scheme = *scheme;
  out.host = *host;
  // libcurl keeps the brackets of an IPv6 literal, so "[::1]" is stored as "::1".
  if (out.host.size() >= 2 && out.host.front() == '[' && out.host.back() == ']')
    out.host = out.host.substr(1, out.host.size() - 2);
  out.host = asciiLower(out.host);
  out.url = *url;
  // Decoding can fail, for instance on an encoded control character, and the path then falls back
  // to "/" without rejecting the address.
  out.path = part(u, CURLUPART_PATH, CURLU_URLDECODE).value_or("/");
  return out;
}

bool hasSpaceOrControl(std::string_view s) {
  // The unsigned type matters: with a signed char, UTF-8 bytes from 0x80 up would be negative and
  // count as control characters.
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

std::optional<HttpUrl> parseHttpUrl(std::string_view text) {
  // This also refuses an embedded zero byte, which would otherwise cut the text short at c_str().
  if (text.empty() || hasSpaceOrControl(text)) return std::nullopt;
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  std::string s(text);
  // Without CURLU_NON_SUPPORT_SCHEME only schemes this libcurl speaks parse at all.
  if (curl_url_set(u.get(), CURLUPART_URL, s.c_str(), 0) != CURLUE_OK) return std::nullopt;
  return fromHandle(u.get());
}

std::optional<std::string> resolveHttpUrl(std::string_view base, std::string_view reference) {
  std::string ref(reference);
  while (!ref.empty() && (ref.front() == ' ' || ref.front() == '\t' || ref.front() == '\n'))
    ref.erase(ref.begin());
  while (!ref.empty() && (ref.back() == ' ' || ref.back() == '\t' || ref.back() == '\n'))
    ref.pop_back();
  if (ref.empty() || hasSpaceOrControl(ref)) return std::nullopt;
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  std::string b(base);
  if (curl_url_set(u.get(), CURLUPART_URL, b.c_str(), 0) != CURLUE_OK) return std::nullopt;
  // Setting a URL on a handle that already holds one resolves it against the first, so "c.png" on
  // "/post/1" gives "/post/c.png".
  if (curl_url_set(u.get(), CURLUPART_URL, ref.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto parsed = fromHandle(u.get());
  if (!parsed) return std::nullopt;
  return parsed->url;
}

std::string lastPathSegment(const HttpUrl& url) {
  std::string_view path = url.path;
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // The path is already decoded, so an encoded slash splits too, and the result never contains
  // one. For "/" nothing is left and the result is empty.
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace notes::fetch
