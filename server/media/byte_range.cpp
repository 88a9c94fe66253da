/*
 * Narrows a Range header down to one pair of byte positions, telling text it cannot use (whole)
 * from a readable range that holds no byte of the resource (unsatisfiable).
 */
#include "media/byte_range.h"

#include <charconv>
#include <optional>

namespace notes::media {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::uint64_t> parseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::uint64_t value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars() reports overflow but stops quietly at the first non-digit, so the pointer test is
  // what refuses "12x".
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

ByteRange parseByteRange(std::string_view header, std::uint64_t size) {
  ByteRange whole;
  header = trim(header);
  constexpr std::string_view kUnit = "bytes=";
  if (header.size() < kUnit.size() || header.substr(0, kUnit.size()) != kUnit) return whole;
  std::string_view spec = trim(header.substr(kUnit.size()));
  if (spec.find(',') != std::string_view::npos) return whole;
  auto dash = spec.find('-');
  if (dash == std::string_view::npos) return whole;
  std::string_view from = trim(spec.substr(0, dash));
  std::string_view to = trim(spec.substr(dash + 1));

  ByteRange unsatisfiable{ByteRange::Kind::kUnsatisfiable, 0, 0};
  if (from.empty()) {  // suffix range: the last N bytes
    auto n = parseNumber(to);
    if (!n) return whole;
    if (*n == 0 || size == 0) return unsatisfiable;
    // With size 1000, "-5000" is cut to 1000 and gives 0 to 999; uncut, size - count would wrap
    // around.
    std::uint64_t count = std::min(*n, size);
    return {ByteRange::Kind::kPartial, size - count, size - 1};
  }
  auto first = parseNumber(from);
  if (!first) return whole;
  std::uint64_t last = size == 0 ? 0 : size - 1;
  if (!to.empty()) {
    auto end = parseNumber(to);
    // Compared before the end is clamped: for "5000-6000" of 1000 bytes, a clamped end of 999
    // would look malformed instead of unsatisfiable.
    if (!end || *end < *first) return whole;
    last = std::min(*end, last);
  }
  if (*first >= size) return unsatisfiable;
  return {ByteRange::Kind::kPartial, *first, last};
}

}  // namespace notes::media
