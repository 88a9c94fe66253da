/*
 * Checks which script elements are picked out of a small page, that their text stays byte for
 * byte, and that unfinished input yields nothing.
 */
#include "tools/inline_scripts.h"

#include <gtest/gtest.h>

namespace pennory::tools {
namespace {

TEST(InlineScripts, TakesTheExactTextOfScriptsWithoutSrc) {
  const char* html =
      "<!doctype html><head>\n"
      "<script>\n  document.documentElement.lang = 'en';\n</script>\n"
      "<SCRIPT type=\"module\" crossorigin src=\"./assets/index-1.js\"></SCRIPT>\n"
      "<script type='module'>import './x.js';</script>"
      "<scripts>not a script</scripts>"
      "<script data-src=\"x\">a()</script>"
      "<script src=./b.js></script>"
      "<script></script>";
  auto scripts = inline_scripts(html);
  // The two src scripts and `<scripts>` drop out; the empty element still counts, as an empty
  // string.
  ASSERT_EQ(scripts.size(), 4u);
  EXPECT_EQ(scripts[0], "\n  document.documentElement.lang = 'en';\n");
  EXPECT_EQ(scripts[1], "import './x.js';");
  EXPECT_EQ(scripts[2], "a()");
  EXPECT_EQ(scripts[3], "");
}

TEST(InlineScripts, UnterminatedScriptIsIgnored) {
  EXPECT_TRUE(inline_scripts("<script>never closed").empty());
  // Here the input ends right after the tag name, exercising the bounds check before that
  // character is read.
  EXPECT_TRUE(inline_scripts("<script").empty());
}

}  // namespace
}  // namespace pennory::tools
