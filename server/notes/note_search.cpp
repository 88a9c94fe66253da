/*
 * Splits a search text into terms, builds the match expressions for the two indexes, and cuts the
 * marked snippet shown with a hit. parseSearch() comes first: it fills the term lists that the
 * other steps use. Terms in `all` are in lower case, so text is lowered before it's searched,
 * while the output is taken from the unchanged text at the same byte offsets.
 */
#include "notes/note_search.h"

#include <algorithm>

#include "core/text.h"
#include "notes/excerpt.h"

namespace notes {

namespace {

constexpr size_t kMaxTerms = 8;
constexpr size_t kContextBefore = 24;   // code points before the first match
constexpr size_t kSnippetLength = 120;  // code points in all

// True for the second and later bytes of a UTF-8 character (10xxxxxx). Both walkers below skip
// these, so one step is one whole character.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset `n` code points back from `pos` (or 0).
size_t backCodePoints(std::string_view s, size_t pos, size_t n) {
  while (pos > 0 && n > 0) {
    --pos;
    while (pos > 0 && isContinuation(static_cast<unsigned char>(s[pos]))) --pos;
    --n;
  }
  return pos;
}

size_t forwardCodePoints(std::string_view s, size_t pos, size_t n) {
  while (pos < s.size() && n > 0) {
    ++pos;
    while (pos < s.size() && isContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
    --n;
  }
  return pos;
}

// Earliest match of any term in `lower`, from `from`; the length matched in `len`.
size_t firstMatch(const std::string& lower, const std::vector<std::string>& terms, size_t from,
                  size_t& len) {
  size_t best = std::string::npos;
  len = 0;
  for (const auto& t : terms) {
    size_t p = lower.find(t, from);
    if (p == std::string::npos) continue;
    // At the same place the longer term wins: with `no` and `note`, the text `note` is marked
    // whole.
    if (p < best || (p == best && t.size() > len)) {
      best = p;
      len = t.size();
    }
  }
  return best;
}

// Returns HTML, in which only the `mark` tags go in unescaped. Terms must not be empty, or `pos`
// would stop advancing; parseSearch() adds no empty ones.
std::string markWindow(const std::string& text, const std::vector<std::string>& terms) {
  const std::string lower = asciiLower(text);
  size_t len = 0;
  size_t first = firstMatch(lower, terms, 0, len);
  size_t start = first == std::string::npos ? 0 : backCodePoints(text, first, kContextBefore);
  size_t end = forwardCodePoints(text, start, kSnippetLength);
  std::string out;
  if (start > 0) out += "…";
  size_t pos = start;
  while (pos < end) {
    size_t m = firstMatch(lower, terms, pos, len);
    if (m == std::string::npos || m >= end) {
      appendHtmlEscaped(out, std::string_view(text).substr(pos, end - pos));
      break;
    }
    appendHtmlEscaped(out, std::string_view(text).substr(pos, m - pos));
    out += "<mark>";
    appendHtmlEscaped(out, std::string_view(text).substr(m, len));
    out += "</mark>";
    pos = m + len;
    // A match that starts inside the window may end past it; the window then grows to keep the
    // match whole.
    end = std::max(end, pos);
  }
  if (end < text.size()) out += "…";
  return out;
}

bool isSeparator(std::string_view s, size_t i, size_t& width) {
  width = 1;
  auto c = static_cast<unsigned char>(s[i]);
  // Control characters (a NUL too) separate terms; no note text is searched for them.
  if (c <= ' ' || c == 0x7F) return true;
  if (s.substr(i, 3) == "\xE3\x80\x80") {  // U+3000 ideographic space
    width = 3;
    return true;
  }
  return false;
}

// Han, kana and Hangul only (as the character index tokenizes them).
bool allCjk(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0xE0) return false;  // ASCII and two-byte scripts
    uint32_t cp = 0;
    size_t len = c < 0xF0 ? 3 : 4;
    if (i + len > s.size()) return false;
    // Joins the payload bits of 3 or 4 bytes: 汉 is E6 B1 89, which gives 6, then 0x1B1, then
    // 0x6C49, inside the range that starts at 0x4E00.
    cp = c & (len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    bool cjk = (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
               (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
               (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x3134F);
    if (!cjk) return false;
    i += len;
  }
  return !s.empty();
}

bool allLatinOrDigits(std::string_view s) {
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return !s.empty();
}

}  // namespace

bool SearchQuery::isIndexed(const std::string& lowerTerm) const {
  for (const auto& t : indexed) {
    if (asciiLower(t) == lowerTerm) return true;
  }
  return false;
}

// `Go 汉字 note` gives go, 汉字 and note in `all`; `indexed` gets note, and charTokens gets go, 汉 and
// 字. A short mixed term such as `a汉` is in `all` alone and is tested row by row. Repeated terms
// are dropped, and reading stops at 8 distinct ones.
SearchQuery parseSearch(std::string_view q) {
  SearchQuery out;
  const std::string text = validUtf8(q);
  size_t i = 0;
  while (i < text.size() && out.all.size() < kMaxTerms) {
    size_t w = 1;
    while (i < text.size() && isSeparator(text, i, w)) i += w;
    size_t j = i;
    while (j < text.size() && !isSeparator(text, j, w)) ++j;
    if (j > i) {
      std::string term = text.substr(i, j - i);
      std::string lower = asciiLower(term);
      if (std::find(out.all.begin(), out.all.end(), lower) == out.all.end()) {
        out.all.push_back(lower);
        if (codePointCount(term) >= 3) {
          out.indexed.push_back(term);
        } else if (allLatinOrDigits(term)) {
          out.charTokens.push_back(lower);
        } else if (allCjk(term)) {
          for (size_t k = 0; k < term.size();) {
            size_t len = 1;
            while (k + len < term.size() &&
                   (static_cast<unsigned char>(term[k + len]) & 0xC0) == 0x80)
              ++len;
            std::string ch = term.substr(k, len);
            if (std::find(out.charTokens.begin(), out.charTokens.end(), ch) ==
                out.charTokens.end()) {
              out.charTokens.push_back(ch);
            }
            k += len;
          }
        }
      }
    }
    i = j;
  }
  return out;
}

// Quotes make FTS read a term as text, not as operators, and an inner quote is doubled: a"b
// becomes "a""b". No terms give an empty expression, so planSearch() checks for that first.
std::string ftsExpression(const std::vector<std::string>& terms) {
  std::string expr;
  for (const auto& t : terms) {
    if (!expr.empty()) expr += " AND ";
    expr += '"';
    for (char c : t) {
      if (c == '"') expr += '"';
      expr += c;
    }
    expr += '"';
  }
  return expr;
}

// Prefers a match in the body, then in the title. A term may have matched only in Markdown that
// plainText() drops, such as a link target, or past the first 20000 code points; then the start of
// the body is shown unmarked.
std::string searchSnippet(const NoteRow& row, const SearchQuery& query) {
  const std::string body = plainText(row.bodyMd, 20000);
  size_t len = 0;
  if (firstMatch(asciiLower(body), query.all, 0, len) != std::string::npos) {
    return markWindow(body, query.all);
  }
  if (firstMatch(asciiLower(row.title), query.all, 0, len) != std::string::npos) {
    return markWindow(row.title, query.all);
  }
  return markWindow(body.empty() ? row.title : body, query.all);
}

}  // namespace notes
