/*
 * Turns locale settings into a language tag: one function picks the deciding variable, the other
 * cuts, checks and re-cases its value.
 */
#include "core/ui_language.h"

#include <cctype>

namespace pennory {
namespace {

// The unsigned char matters because the <cctype> predicates are undefined for negative values.
bool all_of(std::string_view text, int (*pred)(int)) {
  for (unsigned char c : text) {
    if (!pred(c)) return false;
  }
  return !text.empty();
}

}  // namespace

std::string language_tag_of_locale(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  name = name.substr(0, name.find_first_of(".@"));
  const auto underscore = name.find('_');
  const std::string_view language = name.substr(0, underscore);
  // The length limit alone drops "C" and "POSIX", with one and five letters.
  if (language.size() < 2 || language.size() > 3 || !all_of(language, std::isalpha)) return {};
  std::string tag;
  for (char c : language) tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (underscore != std::string_view::npos) {
    const std::string_view territory = name.substr(underscore + 1);
    if (!all_of(territory, std::isalnum)) return {};
    tag += '-';
    for (char c : territory) tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return tag;
}

std::string locale_language_tag(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // The first non-empty value decides even when it names no language; later variables are then
    // not tried.
    const char* value = env(name);
    if (value && *value) return language_tag_of_locale(value);
  }
  return {};
}

}  // namespace pennory
