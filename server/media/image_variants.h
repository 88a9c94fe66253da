#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "media/image_sniff.h"

namespace notes::media {

// Starts libvips once per process and restricts it to the decoders of the accepted formats, so
// that crafted uploads never reach the rarely-used loaders. Returns false with a message when
// the library does not start.
bool startImageLibrary(const char* argv0, std::string* error);

struct ImageVariants {
  int width = 0;  // as displayed, after the EXIF orientation
  int height = 0;
  std::string preview;  // display size, WebP
  std::string thumb;    // tile size, WebP
  // Only for formats browsers cannot show (HEIC): a full-size JPEG that stands in as `url`.
  std::optional<std::string> display;
};

inline constexpr int kPreviewEdge = 1600;
inline constexpr int kThumbEdge = 480;
inline constexpr std::string_view kVariantMime = "image/webp";

// Decodes the image and makes its variants. nullopt (with a message) when the bytes do not
// decode as the sniffed format or the picture is unreasonably large.
std::optional<ImageVariants> makeImageVariants(std::string_view bytes, const ImageType& type,
                                               std::string* error);

}  // namespace notes::media
