/*
 * Checks the splitting of addresses and the origins built from them, including input that has no
 * host or no usable scheme.
 */
#include "core/url.h"

#include <gtest/gtest.h>

namespace pennory {
namespace {

TEST(Url, SplitsSchemeHostAndPath) {
  auto u = parse_url("HTTPS://User:pw@Notes.Example.com:8443/a/b?q#f");
  EXPECT_EQ(u.scheme, "https");
  EXPECT_EQ(u.host, "notes.example.com");
  EXPECT_EQ(u.path, "/a/b");
  EXPECT_EQ(parse_url("http://[::1]:80/").host, "[::1]");
  EXPECT_FALSE(parse_url("mailto:a@b.c").host);
  // An empty authority leaves the host unset instead of holding an empty string.
  EXPECT_FALSE(parse_url("https:///x").host);
  EXPECT_EQ(parse_url("no scheme here").scheme, "");
  // A scheme may contain digits but must start with a letter.
  EXPECT_EQ(parse_url("1abc:x").scheme, "");
}

TEST(Url, OriginOfTheServiceEndpoint) {
  EXPECT_EQ(origin_of("http://127.0.0.1:8780/api/v1"), "http://127.0.0.1:8780");
  EXPECT_EQ(origin_of("https://Notes.Example.com/api/v1?x"), "https://notes.example.com");
  // Schemes other than http and https have no origin here, even with a valid host.
  EXPECT_EQ(origin_of("ftp://example.com/"), "");
  EXPECT_EQ(origin_of(""), "");
}

}  // namespace
}  // namespace pennory
