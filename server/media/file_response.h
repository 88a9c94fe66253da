#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "http/request_context.h"
#include "media/content_disposition.h"

namespace notes::media {

struct ServedFile {
  std::filesystem::path path;
  std::string mime;
  std::string name;  // for Content-Disposition
  Disposition disposition = Disposition::kInline;
  // Signed addresses may be cached by the browser; bearer answers are not.
  bool cacheable = false;
};

// Streams a stored file from disk (never loaded whole), honouring a single byte range (206, or
// 416 when it cannot be satisfied). Stored files are served as downloads or, for the inline
// kinds, with a sandboxing policy and without type sniffing, so an uploaded page can never run
// script under the server's origin.
Status sendStoredFile(RequestContext& ctx, const ServedFile& file);

}  // namespace notes::media
