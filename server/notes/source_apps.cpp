/*
 * Finds the first http(s) link in a text and turns its host into the name of a source app.
 * findLink cuts a run of characters at each scheme and accepts it once urlHost finds a host in it.
 * sourceAppForUrl uses the same urlHost and compares the result with a table of domains.
 */
#include "notes/source_apps.h"

#include <algorithm>

#include "core/text.h"

namespace notes {

namespace {

struct HostRule {
  const char* domain;
  const char* app;
};

// Domains are lower-case and have no leading dot, because the host is lower-cased before the
// comparison and the dot is checked apart.
constexpr HostRule kHosts[] = {
    {"weixin.qq.com", "wechat"},  {"xiaohongshu.com", "xhs"},  {"xhslink.com", "xhs"},
    {"bilibili.com", "bilibili"}, {"b23.tv", "bilibili"},      {"zhihu.com", "zhihu"},
    {"douyin.com", "douyin"},     {"iesdouyin.com", "douyin"}, {"weibo.com", "weibo"},
    {"weibo.cn", "weibo"},        {"youtube.com", "youtube"},  {"youtu.be", "youtube"},
    {"github.com", "github"},     {"juejin.cn", "juejin"},     {"juejin.im", "juejin"},
    {"csdn.net", "csdn"},         {"sspai.com", "sspai"},
};

// Kept apart from kHosts: an app added there must be added here too, or isSourceApp refuses it.
constexpr const char* kApps[] = {"wechat", "xhs",     "bilibili", "zhihu",  "douyin",
                                 "weibo",  "youtube", "github",   "juejin", "csdn",
                                 "sspai",  "web",     "manual",   "agent",  "import"};

bool stopsLink(std::string_view s, size_t i, size_t& width) {
  width = 1;
  // Without the cast, bytes of UTF-8 characters could be negative where char is signed, and would
  // pass as `<= ' '`.
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c <= ' ' || c == '<' || c == '>' || c == '"' || c == '\'' || c == 0x7F) return true;
  // U+FF0C "，", U+3002 "。", U+FF09 "）"
  static constexpr std::string_view kStops[] = {"\xEF\xBC\x8C", "\xE3\x80\x82", "\xEF\xBC\x89"};
  for (auto stop : kStops) {
    if (s.substr(i, stop.size()) == stop) {
      width = stop.size();
      return true;
    }
  }
  return false;
}

}  // namespace

std::string urlHost(std::string_view url) {
  auto sep = url.find("://");
  if (sep == std::string_view::npos) return {};
  std::string scheme = asciiLower(url.substr(0, sep));
  if (scheme != "http" && scheme != "https") return {};
  std::string_view rest = url.substr(sep + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // An IPv6 address has colons of its own, so it is taken up to its bracket before the port is
  // cut.
  if (!rest.empty() && rest.front() == '[') {
    auto close = rest.find(']');
    return close == std::string_view::npos ? std::string() : asciiLower(rest.substr(0, close + 1));
  }
  rest = rest.substr(0, rest.find(':'));
  return asciiLower(rest);
}

std::optional<std::string> findLink(std::string_view text) {
  // Case-sensitive, like the link detection of the UI. One pass: the next match of each scheme
  // and the end of the current run are kept while candidates are tried, so a body full of
  // "http://" that are not links costs no more than reading it.
  size_t from = 0;
  size_t a = text.find("http://"), b = text.find("https://");
  size_t runStart = std::string_view::npos, runEnd = 0;
  while (true) {
    if (a < from) a = text.find("http://", from);
    if (b < from) b = text.find("https://", from);
    size_t start = std::min(a, b);
    if (start == std::string_view::npos) return std::nullopt;
    if (runStart == std::string_view::npos || start < runStart || start > runEnd) {
      runStart = start;
      runEnd = start;
      size_t width = 1;
      while (runEnd < text.size() && !stopsLink(text, runEnd, width)) ++runEnd;
    }
    std::string_view candidate = text.substr(start, runEnd - start);
    if (!urlHost(candidate).empty()) return std::string(candidate);
    from = start + 1;
  }
}

std::string sourceAppForUrl(std::string_view url) {
  const std::string host = urlHost(url);
  for (const HostRule& r : kHosts) {
    std::string_view d = r.domain;
    // The character before the suffix must be a dot: "mp.weixin.qq.com" matches "weixin.qq.com",
    // while "notgithub.com" has a 't' there and falls through to "web".
    if (host == d ||
        (host.size() > d.size() && host.compare(host.size() - d.size(), d.size(), d) == 0 &&
         host[host.size() - d.size() - 1] == '.')) {
      return r.app;
    }
  }
  return "web";
}

bool isSourceApp(std::string_view app) {
  for (const char* a : kApps) {
    if (app == a) return true;
  }
  return false;
}

}  // namespace notes
