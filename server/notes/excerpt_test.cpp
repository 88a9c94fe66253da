#include "notes/excerpt.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace notes {
namespace {

TEST(DeriveExcerpt, KeepsTheWordsOfMarkdown) {
  struct Case {
    const char* md;
    const char* excerpt;
  } cases[] = {
      {"# Title\n\nSome **bold** and _it_ text.", "Title Some bold and it text."},
      {"> quote\n- item one\n1. first\n- [x] done", "quote item one first done"},
      {"See [the docs](https://x.io/a) ![img](attachment:1) now", "See the docs now"},
      {"```js\nconst a = 1;\n```\nafter", "const a = 1; after"},
      {"| a | b |\n|---|---|\n| 1 | 2 |", "a b 1 2"},
      {"a <b>tag</b> 1 < 2", "a tag 1 < 2"},
      {"   \n\n  ", ""},
      // A link's text ends at the first "](": brackets and images inside it stay as text.
      {"[a [b](c) d](e)", "a [b d](e)"},
      {"![x](y)[t](u) [<b>x</b>](u) [a<b](c)>", "t x a<b>"},
      {"[[[[ <<<< ]( no close", "[[[[ <<<< ]( no close"},
  };
  for (const Case& c : cases) EXPECT_EQ(deriveExcerpt(c.md), c.excerpt) << c.md;
}

TEST(DeriveExcerpt, CutsLongTextAtACharacterBoundary) {
  std::string md;
  for (int i = 0; i < 300; ++i) md += "汉";
  const std::string e = deriveExcerpt(md);
  EXPECT_EQ(codePointCount(e), kExcerptLength);
  EXPECT_EQ(validUtf8(e), e);
}

// A body of nothing but brackets once took seconds; it must read in one pass and still keep
// the start.
TEST(DeriveExcerpt, KeepsTheStartOfABodyOfBrackets) {
  for (const char* unit : {"[", "<a", "![", "a[x](", "http://"}) {
    std::string md;
    while (md.size() < 2'000'000) md += unit;
    const std::string e = deriveExcerpt(md);
    EXPECT_EQ(e.substr(0, 10), md.substr(0, 10)) << unit;
  }
}

}  // namespace
}  // namespace notes
