#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pennory {

// Reads one environment variable; null when unset.
using EnvLookup = std::function<const char*(const char*)>;

// The language the user's locale settings name, as a language tag ("zh-CN"),
// read the way WebKit derives the page's languages from the C library's
// character-type locale: the first non-empty of LC_ALL, LC_CTYPE and LANG.
// Empty when that names no language ("C", "POSIX", "C.UTF-8") or nothing is set.
std::string locale_language_tag(const EnvLookup& env);

// "zh_CN.UTF-8" -> "zh-CN", "sr_RS@latin" -> "sr-RS", "de" -> "de"; empty for
// the C and POSIX locales and for names that are no language.
std::string language_tag_of_locale(std::string_view locale_name);

}  // namespace pennory
