/*
 * Works on text byte by byte, without locale or Unicode tables. Counting and cutting rely only on
 * continuation bytes, so they expect well-formed input, while validUtf8 checks whole sequences and
 * drops what fails. Case mapping and trimming touch ASCII alone, which leaves multi-byte
 * characters intact.
 */
#include "core/text.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace notes {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence at s[i], or 0 when malformed.
size_t sequenceLength(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 0xE2 shifted right by 4 is 0xE, so 3 bytes. A
  // continuation byte matches no pattern and gives 0.
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  // 0xC0 and 0xC1 could only start overlong two-byte forms of ASCII characters.
  if (len == 2 && c < 0xC2) return 0;
  for (size_t k = 1; k < len; ++k) {
    if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
  }
  if (len == 3) {
    auto c1 = static_cast<unsigned char>(s[i + 1]);
    // A smaller second byte would encode a value below U+0800, which fits in two bytes.
    if (c == 0xE0 && c1 < 0xA0) return 0;
    if (c == 0xED && c1 >= 0xA0) return 0;  // surrogates
  }
  if (len == 4) {
    auto c1 = static_cast<unsigned char>(s[i + 1]);
    // The same overlong check for four bytes: values below U+10000 need only three.
    if (c == 0xF0 && c1 < 0x90) return 0;
    // Anything higher would pass U+10FFFF, the last code point.
    if (c > 0xF4 || (c == 0xF4 && c1 >= 0x90)) return 0;
  }
  return len;
}

bool isSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

size_t codePointCount(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) {
    if (!isContinuation(c)) ++n;
  }
  return n;
}

std::string_view prefixCodePoints(std::string_view s, size_t n) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!isContinuation(static_cast<unsigned char>(s[i]))) {
      // Cutting at the start of character n+1 keeps all bytes of the previous one. For "éa" and n
      // = 1 the cut falls at i = 2, after both bytes of "é". The result is a view into the
      // caller's storage.
      if (count == n) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}

std::string validUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t len = sequenceLength(s, i);
    if (len == 0) {
      // Skip one byte, not the claimed length, so a valid character right after a truncated
      // sequence survives: E2 82 'b' yields "b".
      ++i;
      continue;
    }
    out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && isSpace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Escapes in a single pass over the input, so the "&" of an entity just written is not escaped
// again. Bytes of multi-byte characters match no case and pass through.
void appendHtmlEscaped(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

bool looksLikeEmail(std::string_view s) {
  auto at = s.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  std::string_view local = s.substr(0, at), domain = s.substr(at + 1);
  auto bad = [](std::string_view part) {
    for (unsigned char c : part) {
      if (c == '@' || isSpace(c)) return true;
    }
    return false;
  };
  // The split was at the first "@", so a second one ends up in the domain and is refused here.
  if (bad(local) || bad(domain)) return false;
  // For "b.c" the last dot is at 1 and 1 + 1 < 3 passes; "b." fails because 2 < 2 is false.
  auto dot = domain.rfind('.');
  // Something before a dot and something after it; dots may also occur earlier.
  return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

std::string normalizeEmail(std::string_view s) { return asciiLower(trim(s)); }

std::optional<std::int64_t> parseInt(std::string_view text) {
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The pointer check refuses trailing text such as "12x"; the error code covers empty input and
  // values outside 64 bits.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace notes
