#pragma once

#include <optional>
#include <string_view>

namespace notes::media {

// The image formats accepted as attachments. Decided from the leading bytes only:
// neither the file name nor the declared type is trusted.
struct ImageType {
  std::string_view mime;
  std::string_view ext;
  // Browsers cannot show HEIC/HEIF, so those get a converted JPEG as their display copy.
  bool browser_displayable;
};

// Enough leading bytes for every check below (ISO-BMFF brand lists included).
inline constexpr std::size_t kSniffBytes = 64;

std::optional<ImageType> sniffImage(std::string_view head);

}  // namespace notes::media
