/*
 * Turns the raw bytes of a web page into the few details shown for a link. The caller first asks
 * findCharset for the encoding, converts the bytes with decodeToUtf8 and passes the result to
 * readPageMeta. That scans the markup once, tag by tag through parseTag, and collects raw
 * candidates for each detail; only afterwards are they ranked, and cleanText decodes, tidies and
 * shortens them. It is a tolerant scanner and builds no document tree, so cut or malformed pages
 * still yield what was found up to that point.
 */
#include "enrich/html_meta.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "fetch/http_url.h"

namespace notes::enrich {
namespace {

// Changes ASCII letters only and ignores the locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerCopy(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = lower(c);
  return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Case-insensitive search for an ASCII needle.
std::size_t findCi(std::string_view hay, std::string_view needle, std::size_t from) {
  // The needle must already be lower case, because only the haystack is lowered. A start position
  // past the end gives npos.
  if (needle.empty() || hay.size() < needle.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && lower(hay[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  // Zero, surrogates and values past the Unicode range become the replacement character U+FFFD, so
  // a bad numeric reference still yields valid UTF-8.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes take 4, 6 and 6 bits: the euro sign 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Names match with their exact case. Keep the array size equal to the number of entries: a surplus
// slot would have an empty name, which matches "&;".
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 24> kNamed{{
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"middot", 0xB7},  {"bull", 0x2022},  {"laquo", 0xAB},   {"raquo", 0xBB},
    {"times", 0xD7},   {"yen", 0xA5},     {"euro", 0x20AC},  {"deg", 0xB0},
}};

// Drops invalid UTF-8 so that the text can always be written as JSON.
std::string validUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The first byte gives the length. Continuation bytes and C0 or C1, which could only begin
    // overlong forms, get 0 and are dropped.
    std::size_t len = c < 0x80 ? 1 : c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    bool ok = len != 0 && i + len <= s.size();
    for (std::size_t k = 1; ok && k < len; ++k)
      ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && len == 3) {
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      // E0 80 80 would be an overlong form, and ED A0 80 would encode the surrogate U+D800.
      ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogates
    }
    if (ok && len == 4) {
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      // F0 80 would begin an overlong form, and F4 90 80 80 would be 0x110000, past the last code
      // point.
      ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
    }
    if (!ok) {
      // Steps over one byte, not the whole claimed length, so that a good character right after a
      // broken sequence survives: in E4 B8 41 the first two bytes go and the "A" stays.
      ++i;
      continue;
    }
    out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

// Collapses runs of white space (including no-break spaces) and trims; cuts at max_chars code
// points so that one page cannot fill a note with its whole description.
std::string cleanText(std::string_view raw, std::size_t max_chars) {
  // Entities are decoded first, so that a space written as &nbsp; is collapsed like any other and
  // the characters they produce count towards the limit.
  std::string decoded = validUtf8(decodeEntities(raw));
  std::string out;
  bool pendingSpace = false;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < decoded.size();) {
    auto c = static_cast<unsigned char>(decoded[i]);
    std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    bool space = isSpace(static_cast<char>(c)) ||
                 (len == 2 && c == 0xC2 && static_cast<unsigned char>(decoded[i + 1]) == 0xA0);
    if (space) {
      // A space is only remembered here and written before the next visible character. Leading and
      // trailing space thus disappears: "  a \n b " becomes "a b".
      pendingSpace = !out.empty();
    } else if (c >= 0x20 && c != 0x7F) {
      // Tested when a further visible character arrives, so text of exactly the limit gets no
      // ellipsis: with a limit of 3, "abc" stays and "abcd" becomes "abc…".
      if (chars >= max_chars) {
        out += "…";
        break;
      }
      if (pendingSpace) {
        out += ' ';
        ++chars;
      }
      pendingSpace = false;
      out.append(decoded, i, len);
      ++chars;
    }
    i += len;
  }
  return out;
}

struct Attrs {
  std::string name;  // of the element, lower case
  std::vector<std::pair<std::string, std::string>> list;
  // The first of duplicate attributes wins. A missing attribute and an empty one both give an
  // empty string, and values still contain their entities.
  std::string get(std::string_view key) const {
    for (const auto& [k, v] : list)
      if (k == key) return v;
    return {};
  }
};

// Parses the tag starting at html[at] == '<'; returns the index after '>'.
std::size_t parseTag(std::string_view html, std::size_t at, Attrs& out) {
  std::size_t i = at + 1;
  // A closing tag gets the same name as its opening tag, so callers that care must look for the
  // slash themselves.
  if (i < html.size() && html[i] == '/') ++i;
  std::size_t nameStart = i;
  while (i < html.size() && !isSpace(html[i]) && html[i] != '>' && html[i] != '/') ++i;
  out.name = lowerCopy(html.substr(nameStart, i - nameStart));
  while (i < html.size() && html[i] != '>') {
    while (i < html.size() && (isSpace(html[i]) || html[i] == '/')) ++i;
    if (i >= html.size() || html[i] == '>') break;
    std::size_t keyStart = i;
    while (i < html.size() && !isSpace(html[i]) && html[i] != '=' && html[i] != '>' &&
           html[i] != '/')
      ++i;
    std::string key = lowerCopy(html.substr(keyStart, i - keyStart));
    while (i < html.size() && isSpace(html[i])) ++i;
    std::string value;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && isSpace(html[i])) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        char quote = html[i++];
        std::size_t end = html.find(quote, i);
        // An unclosed quote takes the rest of the input as its value. That leaves i one past the
        // end, which the bounds checks below and the clamped return value allow for.
        if (end == std::string_view::npos) end = html.size();
        value = html.substr(i, end - i);
        i = end + 1;
      } else {
        // An unquoted value may contain slashes, as in href=/a/b, so only white space or '>' ends
        // it.
        std::size_t valueStart = i;
        while (i < html.size() && !isSpace(html[i]) && html[i] != '>') ++i;
        value = html.substr(valueStart, i - valueStart);
      }
    }
    // A stray "=" gives an empty key. Its value is read, so that the scan moves on, but not kept.
    if (!key.empty()) out.list.emplace_back(std::move(key), std::move(value));
  }
  return i < html.size() ? i + 1 : html.size();
}

}  // namespace

std::string decodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    std::size_t semi = text.find(';', i + 1);
    // A semicolon more than 12 characters on is taken as ordinary punctuation, and the "&" as
    // plain text.
    if (semi == std::string_view::npos || semi - i > 12) {
      out += '&';
      continue;
    }
    std::string_view ref = text.substr(i + 1, semi - i - 1);
    bool done = false;
    if (ref.size() >= 2 && ref[0] == '#') {
      bool hex = ref[1] == 'x' || ref[1] == 'X';
      std::string_view digits = ref.substr(hex ? 2 : 1);
      std::uint32_t cp = 0;
      bool valid = !digits.empty();
      for (char d : digits) {
        int v = (d >= '0' && d <= '9')          ? d - '0'
                : hex && (d >= 'a' && d <= 'f') ? d - 'a' + 10
                : hex && (d >= 'A' && d <= 'F') ? d - 'A' + 10
                                                : -1;
        if (v < 0) {
          valid = false;
          break;
        }
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
        if (cp > 0x10FFFF) cp = 0x110000;  // stays invalid without overflowing
      }
      // A well-formed number outside the valid range is still consumed: "&#99999999;" yields one
      // U+FFFD. One with a wrong digit, such as "&#12x;", stays as written.
      if (valid) {
        appendUtf8(out, cp);
        done = true;
      }
    } else {
      for (const auto& [name, cp] : kNamed)
        if (name == ref) {
          appendUtf8(out, cp);
          done = true;
          break;
        }
    }
    if (done) {
      // Continues behind the semicolon, so the output is not decoded again: "&amp;lt;" gives
      // "&lt;" and not "<".
      i = semi;
    } else {
      // Only the "&" is copied here; the loop then copies the rest of the unknown reference as
      // normal text.
      out += '&';
    }
  }
  return out;
}

std::string findCharset(std::string_view content_type, std::string_view html) {
  auto fromParam = [](std::string_view s) -> std::string {
    std::size_t at = findCi(s, "charset=", 0);
    if (at == std::string_view::npos) return {};
    // Skips the 8 characters of "charset=" and an opening quote, so charset="GBK" gives "gbk".
    std::size_t i = at + 8;
    while (i < s.size() && (s[i] == '"' || s[i] == '\'' || isSpace(s[i]))) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != '"' && s[i] != '\'' && s[i] != ';' && !isSpace(s[i]) &&
           s[i] != '>' && s[i] != '/')
      ++i;
    return lowerCopy(s.substr(start, i - start));
  };
  // The HTTP header wins over whatever the document declares about itself.
  if (auto cs = fromParam(content_type); !cs.empty()) return cs;
  // Browsers look for the declaration in the first 1024 bytes.
  std::string_view head = html.substr(0, std::min<std::size_t>(html.size(), 1024));
  for (std::size_t at = findCi(head, "<meta", 0); at != std::string_view::npos;
       at = findCi(head, "<meta", at + 5)) {
    Attrs attrs;
    parseTag(head, at, attrs);
    if (auto cs = attrs.get("charset"); !cs.empty()) return lowerCopy(cs);
    // The older form carries a whole header value, such as "text/html; charset=gb2312", so it is
    // read like the header itself.
    if (lowerCopy(attrs.get("http-equiv")) == "content-type")
      if (auto cs = fromParam(attrs.get("content")); !cs.empty()) return cs;
  }
  return {};
}

std::string decodeToUtf8(std::string_view bytes, std::string_view charset) {
  std::string cs = lowerCopy(charset);
  if (cs.empty() || cs == "utf-8" || cs == "utf8") return std::string(bytes);
  // Pages labelled with the older Chinese charsets routinely use characters of the superset.
  if (cs == "gb2312" || cs == "gbk" || cs == "x-gbk") cs = "gb18030";
  iconv_t cd = iconv_open("UTF-8", cs.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  std::string out;
  std::string buffer(4096, '\0');
  // iconv's signature asks for a non-const pointer, but it moves only the pointer and does not
  // write to the input.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Appended before the error is looked at, because iconv may have converted part of the input
    // before it stopped.
    out.append(buffer.data(), buffer.size() - outLeft);
    if (r == static_cast<std::size_t>(-1)) {
      // The output buffer is full. iconv has already advanced the input, so the next round goes on
      // from there with an empty buffer.
      if (errno == E2BIG) continue;
      if (errno == EILSEQ) {  // skip the bad byte and go on
        ++in;
        --inLeft;
        continue;
      }
      // The incomplete last character is dropped. This is normal for a page that was cut at a byte
      // limit.
      break;  // EINVAL: a sequence cut at the end of the input
    }
  }
  iconv_close(cd);
  return out;
}

PageMeta readPageMeta(std::string_view html, std::string_view page_url) {
  std::string ogTitle, twTitle, docTitle, ogDesc, twDesc, nameDesc, ogImage, twImage, linkImage,
      ogSite, appName, articleAuthor, nameAuthor, base;
  // The first non-empty value in document order wins within a slot; an empty one leaves it open
  // for a later tag.
  auto setOnce = [](std::string& slot, const std::string& value) {
    if (slot.empty() && !value.empty()) slot = value;
  };
  std::size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    if (html.substr(i, 4) == "<!--") {
      std::size_t end = html.find("-->", i + 4);
      // An unclosed comment ends the scan, but the values found so far are still used.
      if (end == std::string_view::npos) break;
      i = end + 3;
      continue;
    }
    Attrs tag;
    std::size_t after = parseTag(html, i, tag);
    // Must be worked out while i still points at the '<', before it moves behind the tag.
    bool closing = i + 1 < html.size() && html[i + 1] == '/';
    i = after;
    if (closing) continue;
    if (tag.name == "script" || tag.name == "style" || tag.name == "noscript" ||
        tag.name == "template" || tag.name == "svg") {
      // Their content is not markup that describes the page (JSON, CSS, inline icons).
      std::size_t end = findCi(html, "</" + tag.name, i);
      if (end == std::string_view::npos) break;
      // Stops at the end tag itself, which the next round parses and skips as a closing tag.
      i = end;
      continue;
    }
    if (tag.name == "title" && docTitle.empty()) {
      std::size_t end = findCi(html, "</title", i);
      if (end == std::string_view::npos) end = html.size();
      // Kept raw, since tags inside a title are plain text; cleanText decodes its entities later.
      docTitle = html.substr(i, end - i);
      // The blank is cleaned away to nothing in firstOf, so it blocks later title elements without
      // ever becoming the title.
      if (docTitle.empty()) docTitle = " ";  // an empty <title> still counts as the first one
      i = end;
      continue;
    }
    if (tag.name == "base") {
      setOnce(base, tag.get("href"));
      continue;
    }
    if (tag.name == "link") {
      std::string rel = lowerCopy(tag.get("rel"));
      if (rel == "image_src") setOnce(linkImage, tag.get("href"));
      continue;
    }
    if (tag.name != "meta") continue;
    // Pages mix these attributes up, so og:title is recognised under name as well as under
    // property. The first non-empty one of the three decides.
    std::string key = lowerCopy(tag.get("property"));
    if (key.empty()) key = lowerCopy(tag.get("name"));
    if (key.empty()) key = lowerCopy(tag.get("itemprop"));
    std::string content = tag.get("content");
    if (key == "og:title")
      setOnce(ogTitle, content);
    else if (key == "twitter:title")
      setOnce(twTitle, content);
    else if (key == "og:description")
      setOnce(ogDesc, content);
    else if (key == "twitter:description")
      setOnce(twDesc, content);
    else if (key == "description")
      setOnce(nameDesc, content);
    else if (key == "og:image" || key == "og:image:url" || key == "og:image:secure_url")
      setOnce(ogImage, content);
    else if (key == "twitter:image" || key == "twitter:image:src" || key == "image")
      setOnce(twImage, content);
    else if (key == "og:site_name")
      setOnce(ogSite, content);
    else if (key == "application-name")
      setOnce(appName, content);
    else if (key == "article:author")
      setOnce(articleAuthor, content);
    else if (key == "author")
      setOnce(nameAuthor, content);
  }

  // Candidates are compared after cleaning, so an og:title of nothing but white space gives way to
  // the Twitter title and then to the title element.
  auto firstOf = [](std::initializer_list<const std::string*> options, std::size_t max) {
    for (const auto* s : options) {
      std::string cleaned = cleanText(*s, max);
      if (!cleaned.empty()) return cleaned;
    }
    return std::string();
  };
  PageMeta meta;
  meta.title = firstOf({&ogTitle, &twTitle, &docTitle}, 300);
  meta.description = firstOf({&ogDesc, &twDesc, &nameDesc}, 1000);
  meta.site = firstOf({&ogSite, &appName}, 120);
  // article:author is often the address of a profile page, which is no name to show.
  std::string author = cleanText(articleAuthor, 120);
  if (author.starts_with("http://") || author.starts_with("https://")) author.clear();
  // When article:author is missing or was an address, the plain author meta is used, which may be
  // empty too.
  meta.author = author.empty() ? cleanText(nameAuthor, 120) : author;

  std::string imageRef = firstOf({&ogImage, &twImage, &linkImage}, 2000);
  if (!imageRef.empty()) {
    // The base may itself be relative, so it is resolved against the page first: for a page at
    // /a/b with base /static/, the image c.jpg becomes /static/c.jpg on the page's host. A base
    // that cannot be resolved is ignored, and an image that cannot be resolved stays empty. The
    // base needs its own entity decoding because it does not pass through cleanText.
    std::string baseUrl(page_url);
    if (!base.empty())
      if (auto resolvedBase = fetch::resolveHttpUrl(page_url, decodeEntities(base)))
        baseUrl = *resolvedBase;
    if (auto resolved = fetch::resolveHttpUrl(baseUrl, imageRef)) meta.image = *resolved;
  }
  return meta;
}

}  // namespace notes::enrich
