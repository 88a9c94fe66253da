/*
 * Runs makeImageVariants against real libvips: on one small sample per format, on a large PNG
 * encoded in the test, and on a damaged file. The outputs are checked by sniffing or decoding them
 * again rather than by comparing bytes, which could change with the encoder.
 */
#include "media/image_variants.h"

#include <gtest/gtest.h>

#include <vips/vips8>

#include "tests/media_client.h"

namespace notes::media {
namespace {

using test::mediaFixture;

class ImageVariantsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, since libvips must be started before any image
  // is decoded.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(startImageLibrary("image_variants_test", &error)) << error;
  }
};

TEST_F(ImageVariantsTest, EveryAcceptedFormatDecodesWithItsSize) {
  for (const char* file : {"sample.jpg", "sample.png", "sample.gif", "sample.webp", "sample.avif",
                           "sample.heic", "sample.bmp"}) {
    std::string bytes = mediaFixture(file);
    auto type = sniffImage(bytes);
    ASSERT_TRUE(type) << file;
    std::string error;
    auto variants = makeImageVariants(bytes, *type, &error);
    ASSERT_TRUE(variants) << file << ": " << error;
    // The samples all measure 24 by 16, so one pair of numbers serves the whole list.
    EXPECT_EQ(variants->width, 24) << file;
    EXPECT_EQ(variants->height, 16) << file;
    EXPECT_EQ(sniffImage(variants->thumb)->mime, "image/webp") << file;
    EXPECT_EQ(sniffImage(variants->preview)->mime, "image/webp") << file;
    // HEIC cannot be shown by browsers, so it alone gets a JPEG display copy.
    EXPECT_EQ(variants->display.has_value(), !type->browser_displayable) << file;
    if (variants->display) {
      EXPECT_EQ(sniffImage(*variants->display)->mime, "image/jpeg");
    }
  }
}

TEST_F(ImageVariantsTest, BigImagesAreScaledDownKeepingTheAspect) {
  // A 3000x1000 PNG made here so that the fixture folder stays small.
  vips::VImage big = vips::VImage::black(3000, 1000, vips::VImage::option()->set("bands", 3));
  VipsBlob* raw = big.pngsave_buffer();
  std::size_t size = 0;
  const void* data = vips_blob_get(raw, &size);
  std::string bytes(static_cast<const char*>(data), size);
  // The blob owns the encoded PNG, so it is released only after the bytes have been copied out.
  vips_area_unref(VIPS_AREA(raw));

  std::string error;
  auto variants = makeImageVariants(bytes, *sniffImage(bytes), &error);
  ASSERT_TRUE(variants) << error;
  // The reported width is that of the source, not of a scaled variant.
  EXPECT_EQ(variants->width, 3000);
  // The image reads from the buffer without copying it, so variants has to outlive both images.
  vips::VImage preview = vips::VImage::new_from_buffer(variants->preview, "");
  vips::VImage thumb = vips::VImage::new_from_buffer(variants->thumb, "");
  EXPECT_EQ(preview.width(), kPreviewEdge);
  // 1600 / 3 is 533 in integer division, and the tolerance of 1 absorbs rounding in the scaler.
  EXPECT_NEAR(preview.height(), kPreviewEdge / 3, 1);
  EXPECT_EQ(thumb.width(), kThumbEdge);
}

TEST_F(ImageVariantsTest, TruncatedImageIsRefused) {
  // The first half keeps the PNG signature, so sniffImage still succeeds and the refusal has to
  // come from decoding.
  std::string bytes = mediaFixture("sample.png");
  bytes.resize(bytes.size() / 2);
  std::string error;
  EXPECT_FALSE(makeImageVariants(bytes, *sniffImage(bytes), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace notes::media
