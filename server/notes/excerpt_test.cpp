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

}  // namespace
}  // namespace notes
