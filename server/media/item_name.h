#pragma once

#include <string>
#include <string_view>

namespace notes::media {

// A client-supplied file or image name as stored: valid UTF-8, control characters (NUL, CR, LF…)
// removed, trimmed, at most 255 characters. Slashes and dots stay: a name is only ever shown and
// put into Content-Disposition, never used as a path. Empty names become `fallback`.
std::string cleanItemName(std::string_view raw, std::string_view fallback);

// "report.pdf" -> "report (2).pdf"; the suffix goes before the last extension.
std::string numberedName(std::string_view name, int number);

// 20 random ASCII letters and digits: ids of attachments and files, also their names on disk.
std::string newMediaId();

}  // namespace notes::media
