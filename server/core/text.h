#pragma once
// UTF-8 text helpers: lengths in code points, trimming, HTML escaping and the
// e-mail shape check the sign-up form uses too.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notes {

size_t codePointCount(std::string_view s);
// The first `n` code points of `s` (never cuts a character in half).
std::string_view prefixCodePoints(std::string_view s, size_t n);
// Drops bytes that are not well-formed UTF-8, so JSON output never fails.
std::string validUtf8(std::string_view s);
std::string trim(std::string_view s);
std::string asciiLower(std::string_view s);
std::string asciiUpper(std::string_view s);
void appendHtmlEscaped(std::string& out, std::string_view s);
// One or more non-space non-@ characters, "@", then such characters with a dot inside.
bool looksLikeEmail(std::string_view s);
std::string normalizeEmail(std::string_view s);
// The whole text as a decimal number (an optional "-", then digits), else nothing.
std::optional<std::int64_t> parseInt(std::string_view text);

}  // namespace notes
