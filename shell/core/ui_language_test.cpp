/*
 * Table-driven tests for parsing locale names and for the precedence of the environment variables.
 * The environment is a map behind a lookup function, so the real one is neither read nor changed.
 */
#include "core/ui_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pennory {
namespace {

TEST(UiLanguage, LocaleNamesBecomeLanguageTags) {
  // "/etc/evil" fails on length, and "zh_" fails because an underscore must be followed by a
  // territory.
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "zh-CN"},
      {"zh_TW.utf8", "zh-TW"},
      {"en_US", "en-US"},
      {"de_DE@euro", "de-DE"},
      {"sr_RS.UTF-8@latin", "sr-RS"},
      {"fr", "fr"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"/etc/evil", ""},
      {"zh_", ""},
  };
  for (const auto& [name, tag] : cases) EXPECT_EQ(language_tag_of_locale(name), tag) << name;
}

TEST(UiLanguage, TheCharacterTypeLocaleDecidesLikeTheCLibrary) {
  using Env = std::map<std::string, std::string>;
  const std::pair<Env, const char*> cases[] = {
      {{{"LANG", "zh_CN.UTF-8"}}, "zh-CN"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_CTYPE", "zh_CN.UTF-8"}}, "zh-CN"},
      {{{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}, {"LC_CTYPE", "de_DE"}}, "en-GB"},
      // Empty values count as unset; message and other categories play no part.
      {{{"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "zh-CN"},
      {{{"LANGUAGE", "zh_CN"}}, ""},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, ""},
      {{}, ""},
  };
  for (const auto& [env, tag] : cases) {
    // Returns null for an absent name but a pointer to "" for an empty value, so both kinds of
    // unset are exercised. The pointer stays valid because the map outlives the call.
    auto lookup = [&env](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(locale_language_tag(lookup), tag) << (env.empty() ? "" : env.begin()->second);
  }
}

}  // namespace
}  // namespace pennory
