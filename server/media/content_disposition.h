#pragma once

#include <string>
#include <string_view>

namespace notes::media {

enum class Disposition { kInline, kAttachment };

// An RFC 6266 header value: an ASCII-only `filename=` for old clients and `filename*=UTF-8''…`
// carrying the real name. Quotes, backslashes and control characters never reach the header.
std::string contentDisposition(Disposition disposition, std::string_view utf8_name);

}  // namespace notes::media
