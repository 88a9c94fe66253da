#pragma once

#include <cstdint>
#include <string_view>

namespace notes::media {

// The outcome of a `Range` header against a resource of a given size. Only single byte ranges
// are honoured; a list of ranges or a malformed header gets the whole resource, which HTTP
// allows and which every media player copes with.
struct ByteRange {
  enum class Kind { kWhole, kPartial, kUnsatisfiable };
  Kind kind = Kind::kWhole;
  std::uint64_t first = 0;  // inclusive
  std::uint64_t last = 0;   // inclusive
  std::uint64_t length() const { return last - first + 1; }
};

ByteRange parseByteRange(std::string_view header, std::uint64_t size);

}  // namespace notes::media
