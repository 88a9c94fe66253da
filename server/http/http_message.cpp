/*
 * Implements header and parameter lookup, the two kinds of response body and the decoding of
 * request targets. Lookups on requests and responses share one helper and rely on the header map's
 * case-blind order. A response holds either bytes in memory or a slice of an open file, and
 * setting one drops the other. Targets are split first and decoded afterwards, so escaped
 * separators stay data.
 */
#include "http/http_message.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace notes {

namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The pointer refers into the map, so it is valid until that entry is erased; null means the
// header is absent.
template <typename Map>
const std::string* findHeader(const Map& headers, std::string_view name) {
  auto it = headers.find(std::string(name));
  return it == headers.end() ? nullptr : &it->second;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Must fold case the same way for both sides to stay a strict ordering; "Content-Type" and
// "content-type" are then equivalent keys.
bool HeaderNameLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool HttpRequest::has_header(std::string_view name) const {
  return findHeader(headers, name) != nullptr;
}

std::string HttpRequest::get_header_value(std::string_view name) const {
  const std::string* v = findHeader(headers, name);
  return v ? *v : std::string();
}

bool HttpRequest::has_param(std::string_view name) const {
  return params.find(std::string(name)) != params.end();
}

std::string HttpRequest::get_param_value(std::string_view name) const {
  auto it = params.find(std::string(name));
  return it == params.end() ? std::string() : it->second;
}

bool HttpRequest::is_multipart_form_data() const {
  const std::string type = get_header_value("Content-Type");
  // 19 is the length of "multipart/form-data"; comparing just that prefix lets parameters such as
  // the boundary follow.
  return type.size() >= 19 &&
         equalsNoCase(std::string_view(type).substr(0, 19), "multipart/form-data");
}

void HttpResponse::set_header(const std::string& name, const std::string& value) {
  // The map allows duplicates, so old values are erased first to make this a replacement.
  headers.erase(name);
  headers.emplace(name, value);
}

bool HttpResponse::has_header(std::string_view name) const {
  return findHeader(headers, name) != nullptr;
}

std::string HttpResponse::get_header_value(std::string_view name) const {
  const std::string* v = findHeader(headers, name);
  return v ? *v : std::string();
}

void HttpResponse::set_content(std::string content, const std::string& contentType) {
  body = std::move(content);
  file.reset();
  set_header("Content-Type", contentType);
}

void HttpResponse::set_file(int fd, std::uint64_t offset, std::uint64_t length,
                            const std::string& contentType) {
  body.clear();
  file = std::make_shared<FileSlice>();
  // The deleter closes the descriptor when the last copy of the pointer goes, so copied responses
  // can share it; a negative fd is not closed.
  file->fd = std::shared_ptr<const int>(new int(fd), [](const int* p) {
    if (*p >= 0) ::close(*p);
    delete p;
  });
  file->offset = offset;
  file->length = length;
  set_header("Content-Type", contentType);
}

std::string decodeUrlComponent(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A malformed or cut-off escape is kept as it stands: "%41" becomes "A", while "%4" and "%zz"
    // pass through unchanged.
    if (c == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

void parseTarget(std::string_view target, std::string& path, QueryParams& params) {
  auto q = target.find('?');
  path = decodeUrlComponent(target.substr(0, q), false);
  params.clear();
  if (q == std::string_view::npos) return;
  std::string_view query = target.substr(q + 1);
  auto hash = query.find('#');
  if (hash != std::string_view::npos) query = query.substr(0, hash);
  // Splitting before decoding keeps escaped separators inside values: "a=1%262&b" gives a = "1&2"
  // and b = "". Empty pairs, as in "a=1&&b=2", are skipped, and repeated keys are kept as separate
  // entries.
  while (!query.empty()) {
    auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    std::string key = decodeUrlComponent(pair.substr(0, eq), true);
    std::string value = eq == std::string_view::npos
                            ? std::string()
                            : decodeUrlComponent(pair.substr(eq + 1), true);
    params.emplace(std::move(key), std::move(value));
  }
}

}  // namespace notes
