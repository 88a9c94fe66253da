/*
 * Builds a Content-Disposition value in one pass over the bytes of the name, growing two strings
 * side by side. One is the ASCII fallback for the quoted parameter; the other percent-encodes the
 * real UTF-8 bytes for the extended one. The two strings are empty together, when no byte of the
 * name survives.
 */
#include "media/content_disposition.h"

namespace notes::media {
namespace {

// RFC 5987 attr-char: everything else is percent-encoded.
bool isAttrChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '&':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string contentDisposition(Disposition disposition, std::string_view utf8_name) {
  std::string fallback;
  std::string encoded;
  static constexpr char kHex[] = "0123456789ABCDEF";
  bool inMultiByte = false;
  for (unsigned char c : utf8_name) {
    if (c < 0x20 || c == 0x7F) continue;  // control characters (NUL, CR, LF) are dropped
    if (c >= 0x80) {
      // One replacement per non-ASCII character, not per byte.
      bool lead = (c & 0xC0) != 0x80;
      // 年 is E5 B9 B4: E5 adds the underscore, while B9 and B4 add nothing because inMultiByte is
      // already set.
      if (lead || !inMultiByte) fallback += '_';
      inMultiByte = true;
    } else {
      inMultiByte = false;
      fallback += (c == '"' || c == '\\' || c == '/' || c == ';') ? '_' : static_cast<char>(c);
    }
    if (isAttrChar(c)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  if (fallback.empty()) fallback = "download";
  std::string out = disposition == Disposition::kInline ? "inline" : "attachment";
  out += "; filename=\"" + fallback + "\"";
  // With no real name left to carry, the "download" fallback goes out alone.
  if (!encoded.empty()) out += "; filename*=UTF-8''" + encoded;
  return out;
}

}  // namespace notes::media
