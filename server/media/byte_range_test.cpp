/*
 * Runs a table of headers through parseByteRange() and compares each outcome with the expected
 * one.
 */
#include "media/byte_range.h"

#include <gtest/gtest.h>

namespace notes::media {
namespace {

TEST(ByteRange, SingleRangesAndTheirLimits) {
  using K = ByteRange::Kind;
  struct Case {
    const char* header;
    std::uint64_t size;
    K kind;
    std::uint64_t first, last;
  };
  // With 1000 bytes the last position is 999, so a start of 1000 is the first to be unsatisfiable.
  // Size 0 has no valid start at all.
  const Case cases[] = {
      {"bytes=0-99", 1000, K::kPartial, 0, 99},
      {"bytes=900-", 1000, K::kPartial, 900, 999},
      {"bytes=-100", 1000, K::kPartial, 900, 999},
      {"bytes=-5000", 1000, K::kPartial, 0, 999},       // suffix longer than the file
      {"bytes=990-2000", 1000, K::kPartial, 990, 999},  // end clamped
      {"bytes=1000-", 1000, K::kUnsatisfiable, 0, 0},
      {"bytes=5000-6000", 1000, K::kUnsatisfiable, 0, 0},
      {"bytes=-0", 1000, K::kUnsatisfiable, 0, 0},
      {"bytes=0-", 0, K::kUnsatisfiable, 0, 0},
      {"bytes=0-1,5-9", 1000, K::kWhole, 0, 0},  // lists are served whole
      {"bytes=9-5", 1000, K::kWhole, 0, 0},      // malformed: ignored
      {"items=0-5", 1000, K::kWhole, 0, 0},
      {"bytes=abc-", 1000, K::kWhole, 0, 0},
      {"", 1000, K::kWhole, 0, 0},
  };
  for (const auto& c : cases) {
    auto r = parseByteRange(c.header, c.size);
    // EXPECT_EQ carries on after a failure, so one run reports each wrong row, named by its
    // header.
    EXPECT_EQ(r.kind, c.kind) << c.header;
    // Positions are compared for partial results only; the zeros in the other rows are not
    // checked.
    if (c.kind == K::kPartial) {
      EXPECT_EQ(r.first, c.first) << c.header;
      EXPECT_EQ(r.last, c.last) << c.header;
    }
  }
}

}  // namespace
}  // namespace notes::media
