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

// Ranges are answered here. The bundled HTTP library (0.11) would otherwise apply a Range header
// a second time to every answer, error bodies included, without checking its bounds; clearing
// its parsed list turns that off. Remove once the library handles ranges correctly.
void takeOverRanges(const httplib::Request& req);

}  // namespace notes::media
