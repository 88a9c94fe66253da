/*
 * Chooses a MIME type for a stored file and decides how that type may be shown. guessFileMime
 * first looks for a known signature in the bytes, and only without one turns to the extension,
 * taking a textual type only if the bytes read like text. What remains becomes text/plain or
 * application/octet-stream. previewKind and servableInline see nothing but the resulting string,
 * so a type renamed in the table or the signature checks must be renamed there too.
 */
#include "media/file_type.h"

#include <array>
#include <utility>

#include "core/text.h"
#include "media/image_sniff.h"

namespace notes::media {
namespace {

// Takes what follows the last dot, so "backup.tar.GZ" gives "gz". A name without a dot, or ending
// in one, gives an empty extension.
std::string lowerExtension(std::string_view name) {
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 >= name.size()) return {};
  return asciiLower(name.substr(dot + 1));
}

// The count must match the rows. One row too many does not compile, but one too few leaves an
// empty pair at the end, which would match files that have no extension and give them an empty
// type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 58> kByExtension{{
    {"txt", "text/plain"},
    {"text", "text/plain"},
    {"log", "text/plain"},
    {"md", "text/markdown"},
    {"markdown", "text/markdown"},
    {"csv", "text/csv"},
    {"tsv", "text/tab-separated-values"},
    {"json", "application/json"},
    {"yaml", "application/yaml"},
    {"yml", "application/yaml"},
    {"toml", "application/toml"},
    {"xml", "application/xml"},
    {"html", "text/html"},
    {"htm", "text/html"},
    {"svg", "image/svg+xml"},
    {"css", "text/css"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"ts", "text/plain"},
    {"tsx", "text/plain"},
    {"py", "text/x-python"},
    {"c", "text/x-c"},
    {"h", "text/x-c"},
    {"cpp", "text/x-c++"},
    {"hpp", "text/x-c++"},
    {"go", "text/plain"},
    {"rs", "text/plain"},
    {"java", "text/plain"},
    {"sh", "text/x-shellscript"},
    {"ini", "text/plain"},
    {"conf", "text/plain"},
    {"srt", "text/plain"},
    {"pdf", "application/pdf"},
    {"epub", "application/epub+zip"},
    {"zip", "application/zip"},
    {"gz", "application/gzip"},
    {"tgz", "application/gzip"},
    {"7z", "application/x-7z-compressed"},
    {"rar", "application/vnd.rar"},
    {"tar", "application/x-tar"},
    {"doc", "application/msword"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xls", "application/vnd.ms-excel"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"ppt", "application/vnd.ms-powerpoint"},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
    {"mp4", "video/mp4"},
    {"m4v", "video/mp4"},
    {"mov", "video/quicktime"},
    {"webm", "video/webm"},
    {"mkv", "video/x-matroska"},
    {"mp3", "audio/mpeg"},
    {"m4a", "audio/mp4"},
    {"wav", "audio/wav"},
    {"flac", "audio/flac"},
    {"ogg", "audio/ogg"},
    {"opus", "audio/ogg"},
    {"aac", "audio/aac"},
}};

// Compares exactly against lowercase keys, so the caller has to lowercase the extension first. The
// returned view points at a string literal and stays valid after the call.
std::optional<std::string_view> mimeForExtension(std::string_view ext) {
  for (const auto& [e, mime] : kByExtension)
    if (e == ext) return mime;
  return std::nullopt;
}

// Container formats recognised by their bytes; the extension refines a few (a ZIP may be a
// DOCX, an ISO-BMFF file may be audio).
std::optional<std::string> mimeFromBytes(std::string_view head, std::string_view ext) {
  // Images are tried first because AVIF and HEIC share the ftyp container with video; the branch
  // further down would call them video/mp4.
  if (auto image = sniffImage(head)) return std::string(image->mime);
  if (head.starts_with("%PDF-")) return "application/pdf";
  // The dereference below needs a table row for each of the four extensions; removing one would
  // dereference an empty optional.
  if (head.starts_with("PK\x03\x04")) {
    // Office documents and EPUB books are ZIP archives underneath.
    if (ext == "docx" || ext == "xlsx" || ext == "pptx" || ext == "epub")
      return std::string(*mimeForExtension(ext));
    return "application/zip";
  }
  if (head.starts_with("\x1F\x8B")) return "application/gzip";
  if (head.starts_with("7z\xBC\xAF\x27\x1C")) return "application/x-7z-compressed";
  if (head.starts_with("Rar!\x1A\x07")) return "application/vnd.rar";
  if (head.starts_with("OggS")) return "audio/ogg";
  if (head.starts_with("fLaC")) return "audio/flac";
  // An MP3 without an ID3 tag matches nothing here and gets its type from the extension instead.
  if (head.starts_with("ID3")) return "audio/mpeg";
  // WebP is RIFF as well, so the tag at offset 8 decides. The size check comes first because
  // substr throws when its start lies past the end.
  if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WAVE")
    return "audio/wav";
  // Matroska and WebM open with the same EBML signature, so the name has to tell them apart.
  if (head.starts_with("\x1A\x45\xDF\xA3")) return ext == "mkv" ? "video/x-matroska" : "video/webm";
  // The box starts with a 4-byte size, then "ftyp", then the major brand: a head of 00 00 00 18
  // "ftypisom" has brand "isom" and becomes video/mp4.
  if (head.size() >= 12 && head.substr(4, 4) == "ftyp") {
    auto brand = head.substr(8, 4);
    if (brand == "M4A " || brand == "M4B " || ext == "m4a") return "audio/mp4";
    if (brand == "qt  ") return "video/quicktime";
    return "video/mp4";
  }
  return std::nullopt;
}

// Text is valid UTF-8 without NUL bytes. The head may cut a multi-byte sequence at its end.
bool looksLikeText(std::string_view head) {
  std::size_t i = 0;
  while (i < head.size()) {
    auto c = static_cast<unsigned char>(head[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      // ESC is let through, so a log with terminal colour codes still counts as text.
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B) return false;
      ++i;
      continue;
    }
    // Stray continuation bytes (80 to BF) and the overlong leads C0 and C1 get length 0 and are
    // refused. E5 gives 3, so two continuation bytes must follow.
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (len == 0 || c > 0xF4) return false;
    for (std::size_t k = 1; k < len; ++k) {
      // Has to come before the indexing below. A head ending in E5 B9 passes here, while E5
      // followed by 41 fails on the next check.
      if (i + k >= head.size()) return true;
      if ((static_cast<unsigned char>(head[i + k]) & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

// Text in a legacy 8-bit or double-byte encoding (GBK, Latin-1): no NUL bytes and no control
// characters besides line breaks and tabs. Only trusted when the name says the file is text.
bool looksLikeLegacyText(std::string_view head) {
  for (unsigned char c : head)
    if (c == 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')) return false;
  return true;
}

}  // namespace

std::string guessFileMime(std::string_view name, std::string_view head) {
  std::string ext = lowerExtension(name);
  if (auto mime = mimeFromBytes(head, ext)) return *mime;
  // The table has no raster image extensions, so HTML saved as page.png finds no row and ends as
  // text/plain further down.
  if (auto byExt = mimeForExtension(ext)) {
    // An image name on bytes that are not an image (an HTML page saved as .png) is not an image.
    if (!byExt->starts_with("image/") || *byExt == "image/svg+xml") {
      bool textual = byExt->starts_with("text/") || byExt->find("json") != std::string::npos ||
                     byExt->find("xml") != std::string::npos ||
                     byExt->find("yaml") != std::string::npos ||
                     byExt->find("toml") != std::string::npos;
      // Non-textual types such as audio/mpeg are accepted on the name alone. An empty head passes
      // the text checks, so an empty notes.md is still text/markdown.
      if (!textual || looksLikeText(head) || looksLikeLegacyText(head)) return std::string(*byExt);
    }
  }
  // Empty content would pass looksLikeText, so it is excluded first and an empty file with an
  // unknown extension becomes application/octet-stream. Legacy encodings are not tried here, as no
  // extension vouches for text.
  if (!head.empty() && looksLikeText(head)) return "text/plain";
  return "application/octet-stream";
}

std::optional<std::string_view> previewKind(std::string_view mime) {
  // Listed one by one instead of by the "image/" prefix, so that image/svg+xml falls to "text"
  // below and image/heic to no preview.
  if (mime == "image/jpeg" || mime == "image/png" || mime == "image/gif" || mime == "image/webp" ||
      mime == "image/avif" || mime == "image/bmp")
    return "image";
  if (mime == "application/pdf") return "pdf";
  if (mime == "video/mp4" || mime == "video/webm" || mime == "video/quicktime") return "video";
  if (mime == "audio/mpeg" || mime == "audio/mp4" || mime == "audio/ogg" || mime == "audio/wav" ||
      mime == "audio/flac" || mime == "audio/aac")
    return "audio";
  if (mime.starts_with("text/") || mime == "application/json" || mime == "application/xml" ||
      mime == "application/yaml" || mime == "application/toml" || mime == "image/svg+xml")
    return "text";
  return std::nullopt;
}

bool servableInline(std::string_view mime) {
  auto kind = previewKind(mime);
  // The null test must come first, as a type without a preview has no value to dereference.
  return kind && *kind != "text";
}

}  // namespace notes::media
