#pragma once
// Content codings of answers: which one the client accepts, and making them.

#include <optional>
#include <string>
#include <string_view>

namespace notes {

// Which of brotli and gzip an `Accept-Encoding` header allows (q=0 refuses).
struct AcceptedCodings {
  bool brotli = false;
  bool gzip = false;
};
AcceptedCodings acceptedCodings(std::string_view acceptEncoding);

// Brotli quality 0-11; gzip level 1-9. nullopt when the library fails.
std::optional<std::string> brotliCompress(std::string_view data, int quality);
std::optional<std::string> gzipCompress(std::string_view data, int level);

}  // namespace notes
