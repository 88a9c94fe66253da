/*
 * Checks version ordering and date-time validation against tables of accepted and rejected text.
 */
#include <gtest/gtest.h>

#include "core/update/rfc3339.h"
#include "core/update/semver.h"

namespace pennory::update {
namespace {

// Compares each neighbouring pair in both directions. Numbers compare by value, not as text:
// 0.10.0 is above 0.6.1, and beta.11 is above beta.2.
TEST(SemVerTest, OrdersByPrecedence) {
  // Each is lower than the next.
  const char* ascending[] = {"0.5.10",     "0.6.0-alpha",  "0.6.0-alpha.1", "0.6.0-alpha.beta",
                             "0.6.0-beta", "0.6.0-beta.2", "0.6.0-beta.11", "0.6.0-rc.1",
                             "0.6.0",      "0.6.1",        "0.10.0",        "1.0.0"};
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    auto a = parse_semver(ascending[i]), b = parse_semver(ascending[i + 1]);
    // Stops before the empty results of a failed parse are dereferenced.
    ASSERT_TRUE(a && b) << ascending[i] << " " << ascending[i + 1];
    EXPECT_LT(compare(*a, *b), 0) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(compare(*b, *a), 0) << ascending[i + 1] << " > " << ascending[i];
  }
}

TEST(SemVerTest, IgnoresBuildMetadataAndALeadingV) {
  EXPECT_EQ(compare(*parse_semver("0.6.0+20261201"), *parse_semver("0.6.0")), 0);
  EXPECT_EQ(compare(*parse_semver("v0.6.0"), *parse_semver("0.6.0")), 0);
}

TEST(SemVerTest, RejectsWhatIsNotASemanticVersion) {
  // Includes leading zeros in the core and in a numeric pre-release part, empty identifiers, and
  // surrounding spaces, which are not trimmed.
  for (const char* text : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3-01",
                           "1.2.3+", "1.2.3-a..b", " 1.2.3", "1.2.3 "}) {
    EXPECT_FALSE(parse_semver(text)) << '"' << text << '"';
  }
}

TEST(Rfc3339Test, AcceptsDateTimesWithOffsets) {
  // Lower-case separators count, as do 29 February in a leap year and second 60, which RFC 3339
  // allows for leap seconds.
  for (const char* text : {"2026-12-01T08:00:00Z", "2026-12-01t08:00:00z",
                           "2026-12-01T08:00:00.123456+08:00", "2024-02-29T23:59:60-05:30"}) {
    EXPECT_TRUE(is_rfc3339(text)) << text;
  }
}

TEST(Rfc3339Test, RejectsOtherForms) {
  // Dates are checked against the calendar: 2025 has no 29 February and April has no 31st. Seconds
  // and an offset with a colon are required.
  for (const char* text :
       {"", "2026-12-01", "2026-12-01 08:00:00Z", "2026-12-01T08:00Z", "2026-12-01T08:00:00",
        "2026-13-01T08:00:00Z", "2025-02-29T08:00:00Z", "2026-04-31T08:00:00Z",
        "2026-12-01T24:00:00Z", "2026-12-01T08:00:00.Z", "2026-12-01T08:00:00+0800",
        "2026-12-01T08:00:00Z trailing", "Mon, 01 Dec 2026 08:00:00 GMT"}) {
    EXPECT_FALSE(is_rfc3339(text)) << text;
  }
}

}  // namespace
}  // namespace pennory::update
