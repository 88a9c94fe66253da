#pragma once
// The short plain text shown in lists, derived from a Markdown body.

#include <string>
#include <string_view>

namespace notes {

inline constexpr size_t kExcerptLength = 160;  // code points

// Drops Markdown syntax (headings, quotes, list marks, emphasis, code fences,
// images, link targets, HTML tags), collapses white space, keeps the start.
std::string deriveExcerpt(std::string_view bodyMd);
// The same plain text, up to `maxCodePoints`.
std::string plainText(std::string_view bodyMd, size_t maxCodePoints);

}  // namespace notes
