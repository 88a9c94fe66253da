#include "media/image_sniff.h"

#include <cstdint>

namespace notes::media {
namespace {

std::uint32_t readBe32(std::string_view s, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i]));
  };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::uint32_t readLe32(std::string_view s, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i]));
  };
  return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

// HEIF family files (AVIF, HEIC) are ISO-BMFF: a "ftyp" box naming a major brand and a list of
// compatible brands. Video files use the same container, so only image brands count.
std::optional<ImageType> sniffHeif(std::string_view head) {
  if (head.size() < 16 || head.substr(4, 4) != "ftyp") return std::nullopt;
  std::size_t box = readBe32(head, 0);
  if (box < 16 || box % 4 != 0) return std::nullopt;
  std::size_t end = std::min(box, head.size());
  bool avif = false, heic = false, heif = false;
  auto note = [&](std::string_view brand) {
    if (brand == "avif" || brand == "avis") avif = true;
    if (brand == "heic" || brand == "heix" || brand == "heim" || brand == "heis" ||
        brand == "hevc" || brand == "hevx")
      heic = true;
    if (brand == "mif1" || brand == "msf1") heif = true;
  };
  note(head.substr(8, 4));
  for (std::size_t at = 16; at + 4 <= end; at += 4) note(head.substr(at, 4));
  if (avif) return ImageType{"image/avif", "avif", true};
  if (heic) return ImageType{"image/heic", "heic", false};
  if (heif) return ImageType{"image/heif", "heif", false};
  return std::nullopt;
}

// "BM" alone is too weak (a text file may start with it); the DIB header size must also be one
// of the sizes real BMP writers use.
bool looksLikeBmp(std::string_view head) {
  if (head.size() < 18 || !head.starts_with("BM")) return false;
  std::uint32_t dib = readLe32(head, 14);
  return dib == 12 || dib == 40 || dib == 52 || dib == 56 || dib == 64 || dib == 108 || dib == 124;
}

}  // namespace

std::optional<ImageType> sniffImage(std::string_view head) {
  if (head.starts_with("\xFF\xD8\xFF")) return ImageType{"image/jpeg", "jpg", true};
  if (head.starts_with("\x89PNG\r\n\x1A\n")) return ImageType{"image/png", "png", true};
  if (head.starts_with("GIF87a") || head.starts_with("GIF89a"))
    return ImageType{"image/gif", "gif", true};
  if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP")
    return ImageType{"image/webp", "webp", true};
  if (auto heif = sniffHeif(head)) return heif;
  if (looksLikeBmp(head)) return ImageType{"image/bmp", "bmp", true};
  return std::nullopt;
}

}  // namespace notes::media
