/*
 * Packs two sort keys into one URL-safe text and unpacks it again, and reads the page size, with
 * one strict integer parser behind both readers.
 */
#include "http/pagination.h"

#include "core/crypto.h"

namespace notes {

namespace {

// Takes an optional minus and digits only, so `+5` and a lone `-` fail, and leaves `out` untouched
// on failure.
bool parseInt(const std::string& s, int64_t& out) {
  if (s.empty() || s.size() > 19) return false;
  size_t i = 0;
  bool neg = s[0] == '-';
  if (neg) i = 1;
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = neg ? -v : v;
  return true;
}

}  // namespace

std::string encodeCursor(const CursorKey& key) {
  return base64Url(std::to_string(key.primary) + "." + std::to_string(key.secondary));
}

Result<std::optional<CursorKey>> readCursor(const RequestContext& ctx) {
  auto text = ctx.query("cursor");
  if (!text || text->empty()) return std::optional<CursorKey>();
  std::string raw;
  const Error bad = badRequest("invalid_cursor", "The paging cursor is not valid.");
  if (text->size() > 100 || !base64UrlDecode(*text, raw)) return bad;
  auto dot = raw.find('.');
  CursorKey key;
  // Splitting at the first dot leaves `2.3` as the second number of `1.2.3`, which parseInt
  // refuses.
  if (dot == std::string::npos || !parseInt(raw.substr(0, dot), key.primary) ||
      !parseInt(raw.substr(dot + 1), key.secondary)) {
    return bad;
  }
  return std::optional<CursorKey>(key);
}

Result<int> readLimit(const RequestContext& ctx, int defaultLimit, int maxLimit) {
  auto text = ctx.query("limit");
  if (!text || text->empty()) return defaultLimit;
  int64_t v = 0;
  if (!parseInt(*text, v)) return badRequest("invalid_request", "`limit` must be a whole number.");
  // Numbers out of range are pulled in, not refused: with a maximum of 100, 0 becomes 1 and 500
  // becomes 100.
  if (v < 1) v = 1;
  if (v > maxLimit) v = maxLimit;
  return static_cast<int>(v);
}

}  // namespace notes
