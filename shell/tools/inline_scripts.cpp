/*
 * Finds script elements by string search rather than by parsing the HTML. Tags are located in a
 * lowercased copy, but the results are cut from the original text, so their case survives for
 * hashing. A src attribute in the opening tag drops the element.
 */
#include "tools/inline_scripts.h"

#include <algorithm>
#include <cctype>

namespace pennory::tools {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Whether the tag's attributes include `name` (as a whole attribute name).
bool has_attribute(std::string_view tag, std::string_view name) {
  std::string t = lower(tag);
  std::size_t pos = 0;
  while ((pos = t.find(name, pos)) != std::string::npos) {
    // Whitespace or a closing quote must come before the name, so `src` inside `data-src`,
    // preceded by '-', does not count.
    bool start = pos > 0 && (std::isspace(static_cast<unsigned char>(t[pos - 1])) ||
                             t[pos - 1] == '"' || t[pos - 1] == '\'');
    std::size_t end = pos + name.size();
    bool stop = end < t.size() && (t[end] == '=' || t[end] == '>' || t[end] == '/' ||
                                   std::isspace(static_cast<unsigned char>(t[end])));
    if (start && stop) return true;
    pos = end;
  }
  return false;
}

}  // namespace

std::vector<std::string> inline_scripts(std::string_view html) {
  std::vector<std::string> scripts;
  // Lowercasing byte by byte keeps the length, so offsets found here also index html.
  const std::string lowered = lower(html);
  std::size_t pos = 0;
  while ((pos = lowered.find("<script", pos)) != std::string::npos) {
    std::size_t after_name = pos + 7;
    // A longer name such as `<scripts>` has 's' here and is another element.
    if (after_name < lowered.size() &&
        !std::isspace(static_cast<unsigned char>(lowered[after_name])) &&
        lowered[after_name] != '>') {
      pos = after_name;
      continue;
    }
    std::size_t tag_end = lowered.find('>', after_name);
    if (tag_end == std::string::npos) break;
    std::string_view tag = html.substr(pos, tag_end - pos + 1);
    std::size_t close = lowered.find("</script", tag_end + 1);
    if (close == std::string::npos) break;
    if (!has_attribute(tag, "src")) {
      scripts.emplace_back(html.substr(tag_end + 1, close - tag_end - 1));
    }
    // Skips the 8 characters of `</script`; a `<script` inside the body is never taken for a tag.
    pos = close + 8;
  }
  return scripts;
}

}  // namespace pennory::tools
