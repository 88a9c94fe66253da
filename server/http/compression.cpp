/*
 * Works out which codings an Accept-Encoding header allows and compresses whole bodies in memory
 * with brotli or zlib. The header is split at commas, then at the first semicolon of an item, and
 * a coding stays off unless the header names it. The compressors share no state, reserve
 * worst-case room up front and return nullopt when the library reports failure.
 */
#include "http/compression.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <cctype>

namespace notes {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Folds only a, so b must already be lower case: "GZIP" matches "gzip".
bool sameToken(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

// q of one list item ("gzip;q=0.5"); 1 without a q parameter.
double qualityOf(std::string_view params) {
  // Tells zero from non-zero, not the exact weight: "0.8" passes over '0' and '.', stops at '8'
  // and gives 0.5, while "0.000" runs out and gives 0.
  auto q = params.find("q=");
  if (q == std::string_view::npos) return 1.0;
  std::string_view v = trim(params.substr(q + 2));
  if (v.empty()) return 1.0;
  // "0", "0.", "0.000" refuse; anything else above zero accepts.
  for (char c : v) {
    if (c != '0' && c != '.') return c >= '0' && c <= '9' ? 0.5 : 1.0;
  }
  return 0.0;
}

}  // namespace

AcceptedCodings acceptedCodings(std::string_view header) {
  AcceptedCodings out;
  while (!header.empty()) {
    auto comma = header.find(',');
    std::string_view item = header.substr(0, comma);
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    auto semi = item.find(';');
    std::string_view name = trim(item.substr(0, semi));
    bool accepted = semi == std::string_view::npos || qualityOf(item.substr(semi + 1)) > 0;
    // When a name repeats, its last entry wins: "br, br;q=0" refuses brotli.
    if (sameToken(name, "br")) out.brotli = accepted;
    if (sameToken(name, "gzip")) out.gzip = accepted;
  }
  return out;
}

std::optional<std::string> brotliCompress(std::string_view data, int quality) {
  // Goes in as the room available and comes back as the bytes written, hence the resize below.
  size_t size = BrotliEncoderMaxCompressedSize(data.size());
  if (size == 0) size = 16;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, data.size(),
                             reinterpret_cast<const uint8_t*>(data.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

std::optional<std::string> gzipCompress(std::string_view data, int level) {
  z_stream zs{};
  // 15 window bits + 16: a gzip wrapper rather than a bare zlib stream.
  if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return std::nullopt;
  // deflateBound leaves room to finish in the single Z_FINISH call below.
  std::string out(deflateBound(&zs, data.size()), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace notes
