/*
 * Pins down where a number lands in a name, what cleaning drops or keeps, and the shape of new
 * ids.
 */
#include "media/item_name.h"

#include <gtest/gtest.h>

#include <regex>

namespace notes::media {
namespace {

TEST(ItemName, NumberingKeepsTheExtension) {
  struct Case {
    const char* name;
    const char* second;
  };
  const Case cases[] = {
      {"report.pdf", "report (2).pdf"},
      {"a.tar.gz", "a.tar (2).gz"},
      {".bashrc", ".bashrc (2)"},
      {"../x", "../x (2)"},
      {"v1.0 notes", "v1.0 notes (2)"},
      {"dir.d/file", "dir.d/file (2)"},
      {"年度报告.docx", "年度报告 (2).docx"},
      {"trailing.", "trailing. (2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberedName(c.name, 2), c.second) << c.name;
}

TEST(ItemName, CleaningKeepsTheNameButNoControlCharacters) {
  // The explicit length 8 keeps the embedded NUL and also takes in the literal's own terminator;
  // five of the eight bytes are dropped.
  EXPECT_EQ(cleanItemName(std::string("a\0b\r\nc\x7F", 8), "x"), "abc");
  EXPECT_EQ(cleanItemName("   ", "fallback"), "fallback");
  // The bytes FF and FE never occur in UTF-8; they must vanish without a replacement character.
  EXPECT_EQ(cleanItemName("ok\xFF\xFEname", "x"), "okname");
  EXPECT_EQ(cleanItemName(std::string(300, 'n'), "x").size(), 255u);
  EXPECT_EQ(cleanItemName("../../etc/passwd", "x"), "../../etc/passwd");
  EXPECT_TRUE(std::regex_match(newMediaId(), std::regex("[0-9A-Za-z]{20}")));
  EXPECT_NE(newMediaId(), newMediaId());
}

}  // namespace
}  // namespace notes::media
