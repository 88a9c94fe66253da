/*
 * Checks address parsing, reference resolution and the naming of the last path segment with fixed
 * texts, without any network access.
 */
#include "fetch/http_url.h"

#include <gtest/gtest.h>

namespace notes::fetch {
namespace {

TEST(HttpUrl, AcceptsOnlyAbsoluteHttpAddresses) {
  struct Case {
    const char* text;
    const char* host;  // nullptr: refused
  };
  // The accepted rows also pin down the host form: "Example.COM" is lowered, and "[::1]:8080"
  // loses both brackets and port. The row with a line break guards against header text smuggled
  // into an address.
  const Case cases[] = {
      {"https://example.com/a/b.pdf?x=1", "example.com"},
      {"HTTP://Example.COM", "example.com"},
      {"http://[::1]:8080/", "::1"},
      {"http://127.0.0.1/", "127.0.0.1"},
      {"ftp://example.com/file", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"example.com/no-scheme", nullptr},
      {"https://exa mple.com/", nullptr},
      {"https://example.com/\r\nHost: x", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto url = parseHttpUrl(c.text);
    if (c.host == nullptr) {
      EXPECT_FALSE(url) << c.text;
    } else {
      // ASSERT leaves the test here on a refusal, so the optional is not dereferenced while empty.
      ASSERT_TRUE(url) << c.text;
      EXPECT_EQ(url->host, c.host) << c.text;
    }
  }
}

TEST(HttpUrl, ResolvesReferencesAndNamesTheLastSegment) {
  // With value_or an unexpected nullopt shows up as a plain mismatch with the empty string.
  EXPECT_EQ(resolveHttpUrl("https://a.example/post/1", "/img/c.png").value_or(""),
            "https://a.example/img/c.png");
  EXPECT_EQ(resolveHttpUrl("https://a.example/post/1", "c.png").value_or(""),
            "https://a.example/post/c.png");
  EXPECT_EQ(resolveHttpUrl("https://a.example/post/1", "//cdn.example/x.jpg").value_or(""),
            "https://cdn.example/x.jpg");
  EXPECT_FALSE(resolveHttpUrl("https://a.example/", "javascript:alert(1)"));
  EXPECT_FALSE(resolveHttpUrl("https://a.example/", "data:image/png;base64,AAAA"));

  EXPECT_EQ(lastPathSegment(*parseHttpUrl("https://a.example/files/%E6%8A%A5%E5%91%8A.pdf")),
            "报告.pdf");
  EXPECT_EQ(lastPathSegment(*parseHttpUrl("https://a.example/dir/")), "dir");
  // An address without a path is given "/", which has no segment to name.
  EXPECT_EQ(lastPathSegment(*parseHttpUrl("https://a.example")), "");
}

}  // namespace
}  // namespace notes::fetch
