#pragma once
// Where a link comes from: the first http(s) link in shared text, and the
// source app of its host.

#include <optional>
#include <string>
#include <string_view>

namespace notes {

// The first run of "https?://" up to white space, <, >, quotes or the
// full-width "，" "。" "）", when it is an http(s) address with a host.
std::optional<std::string> findLink(std::string_view text);
// `wechat`, `xhs`, … by host (subdomains included), else `web`.
std::string sourceAppForUrl(std::string_view url);
// The lower-cased host of an http(s) address; empty when there is none.
std::string urlHost(std::string_view url);
bool isSourceApp(std::string_view app);

}  // namespace notes
