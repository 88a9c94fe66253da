/*
 * Runs guessFileMime over names and leading bytes that agree, conflict or say nothing, then checks
 * previewKind and servableInline over plain MIME strings. The second table states the inline flag
 * apart from the kind, because a type can have a text preview and still be refused inline.
 */
#include "media/file_type.h"

#include <gtest/gtest.h>

#include <string>

namespace notes::media {
namespace {

TEST(FileType, BytesDecideBeforeTheName) {
  struct Case {
    const char* name;
    std::string head;
    const char* mime;
  };
  // Heads containing NUL are built with an explicit length, as a C string would stop at the first
  // one. The literal is split after \x18 because the f of "ftyp" is a hex digit and would
  // otherwise be read as part of the escape.
  const Case cases[] = {
      {"photo.txt", "\xFF\xD8\xFF\xE0", "image/jpeg"},
      {"report", "%PDF-1.7\n", "application/pdf"},
      {"page.png", "<!doctype html><html>", "text/plain"},  // image name, text bytes
      {"blob.png", std::string("\x01\x02\x00\x03", 4), "application/octet-stream"},
      {"notes.md", "# Title\n", "text/markdown"},
      {"index.html", "<html></html>", "text/html"},
      {"drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
      {"letter.docx", "PK\x03\x04",
       "application/vnd.openxmlformats-officedocument."
       "wordprocessingml.document"},
      {"archive.bin", "PK\x03\x04", "application/zip"},
      {"clip.MP4",
       std::string("\0\0\0\x18"
                   "ftypisom",
                   12),
       "video/mp4"},
      {"voice.m4a",
       std::string("\0\0\0\x18"
                   "ftypM4A ",
                   12),
       "audio/mp4"},
      {"song", "ID3\x04", "audio/mpeg"},
      {"中文说明", "纯文本内容", "text/plain"},
      {"data.json", std::string("\0\0", 2), "application/octet-stream"},  // not text at all
      {"empty.bin", "", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(guessFileMime(c.name, c.head), c.mime) << c.name;
}

TEST(FileType, PreviewKindsNeverRenderActiveContent) {
  struct Case {
    const char* mime;
    const char* kind;  // "" for none
    bool inlineOk;
  };
  const Case cases[] = {
      {"image/png", "image", true},        {"image/heic", "", false},
      {"application/pdf", "pdf", true},    {"video/mp4", "video", true},
      {"audio/mpeg", "audio", true},       {"text/plain", "text", false},
      {"text/html", "text", false},        {"image/svg+xml", "text", false},
      {"application/json", "text", false}, {"application/zip", "", false},
  };
  for (const auto& c : cases) {
    auto kind = previewKind(c.mime);
    // No preview is compared as an empty string, matching the "" rows of the table.
    EXPECT_EQ(kind.value_or(""), std::string_view(c.kind)) << c.mime;
    EXPECT_EQ(servableInline(c.mime), c.inlineOk) << c.mime;
  }
}

}  // namespace
}  // namespace notes::media
