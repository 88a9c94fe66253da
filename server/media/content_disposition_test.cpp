/*
 * Compares complete header values from contentDisposition with a table of expected strings. The
 * cases cover both dispositions, a non-ASCII name, characters that would break the quoting, path
 * separators, and a name with nothing left after filtering.
 */
#include "media/content_disposition.h"

#include <gtest/gtest.h>

namespace notes::media {
namespace {

TEST(ContentDisposition, EncodesNamesPerRfc6266) {
  struct Case {
    Disposition disposition;
    // A std::string rather than a C string, because the last case begins with NUL and would
    // otherwise read as empty.
    std::string name;
    const char* header;
  };
  const Case cases[] = {
      {Disposition::kAttachment, "report.pdf",
       "attachment; filename=\"report.pdf\"; filename*=UTF-8''report.pdf"},
      {Disposition::kInline, "年度报告 2024.pdf",
       "inline; filename=\"____ 2024.pdf\"; "
       "filename*=UTF-8''%E5%B9%B4%E5%BA%A6%E6%8A%A5%E5%91%8A%202024.pdf"},
      // Header injection and quoting: CR/LF dropped, quotes and backslashes replaced.
      {Disposition::kAttachment, "a\"b\\c\r\nSet-Cookie: x",
       "attachment; filename=\"a_b_cSet-Cookie: x\"; "
       "filename*=UTF-8''a%22b%5CcSet-Cookie%3A%20x"},
      {Disposition::kAttachment, "../etc/passwd",
       "attachment; filename=\".._etc_passwd\"; filename*=UTF-8''..%2Fetc%2Fpasswd"},
      {Disposition::kAttachment, std::string("\0\r\n", 3), "attachment; filename=\"download\""},
  };
  for (const auto& c : cases) EXPECT_EQ(contentDisposition(c.disposition, c.name), c.header);
}

}  // namespace
}  // namespace notes::media
