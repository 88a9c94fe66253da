/*
 * Tests sniffImage on encoded sample files, on bytes that merely resemble an image, and on
 * hand-built ftyp boxes. The fixtures have to be found by mediaFixture, so the tests stop early
 * when one comes back empty.
 */
#include "media/image_sniff.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/media_client.h"

namespace notes::media {
namespace {

using test::mediaFixture;

TEST(ImageSniff, RecognisesEveryAcceptedFormatFromRealEncoderOutput) {
  struct Case {
    const char* file;
    const char* mime;
  };
  for (const Case& c : {Case{"sample.jpg", "image/jpeg"}, Case{"sample.png", "image/png"},
                        Case{"sample.gif", "image/gif"}, Case{"sample.webp", "image/webp"},
                        Case{"sample.avif", "image/avif"}, Case{"sample.heic", "image/heic"},
                        Case{"sample.bmp", "image/bmp"}}) {
    std::string bytes = mediaFixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    // Cutting to kSniffBytes proves that this many bytes are enough to recognise each sample.
    auto type = sniffImage(std::string_view(bytes).substr(0, kSniffBytes));
    ASSERT_TRUE(type) << c.file;
    EXPECT_EQ(type->mime, c.mime) << c.file;
  }
}

TEST(ImageSniff, RefusesLookalikes) {
  std::string html = mediaFixture("page-named.png");
  ASSERT_FALSE(html.empty());
  EXPECT_FALSE(sniffImage(html));
  // The BM text is long enough to reach the header size check, where " tex" at offset 14 is no
  // known BMP header size.
  for (std::string bytes : {
           std::string(),
           std::string("BM is how this text file starts"),
           std::string("RIFF\x10\0\0\0WAVEfmt ", 16),  // audio, not WebP
           std::string("\0\0\0\x18"
                       "ftypmp42\0\0\0\0mp42isom",
                       24),                // MP4 video
           std::string("\x89PNG\r\n", 6),  // cut signature
           std::string("GIF88a"),
       })
    EXPECT_FALSE(sniffImage(bytes)) << bytes;
}

TEST(ImageSniff, HeifBrandListDecidesAvifOverHeic) {
  // The box size 0x18 is 24: the major brand sits at 8, four version bytes at 12, and compatible
  // brands at 16 and 20, the second being avif. The other box is 0x14, or 20, and lists only mif1.
  std::string avifInList(
      "\0\0\0\x18"
      "ftypmif1\0\0\0\0mif1avif",
      24);
  std::string genericHeif(
      "\0\0\0\x14"
      "ftypmif1\0\0\0\0mif1",
      20);
  EXPECT_EQ(sniffImage(avifInList)->mime, "image/avif");
  EXPECT_EQ(sniffImage(genericHeif)->mime, "image/heif");
  EXPECT_FALSE(sniffImage(genericHeif)->browser_displayable);
}

}  // namespace
}  // namespace notes::media
