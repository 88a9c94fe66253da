/*
 * Runs readPageMeta on small HTML snippets and compares each of the five text fields it returns,
 * then checks the two charset helpers, findCharset and decodeToUtf8, on their own. The page
 * address passed next to the HTML matters because relative image addresses are resolved against
 * it. Nothing is shared between the tests, so they can run in any order.
 */
#include "enrich/html_meta.h"

#include <gtest/gtest.h>

namespace notes::enrich {
namespace {

TEST(HtmlMeta, OpenGraphWinsOverTitleAndNameMeta) {
  // The tags mix upper and lower case, single and double quotes, and property and name attributes,
  // so one page covers the matching rules as well as the precedence between sources.
  const char* html = R"x(<!doctype html><html><head>
    <meta charset="utf-8">
    <title>Fallback &amp; title</title>
    <meta name="description" content="plain description">
    <META PROPERTY="og:title" CONTENT="Rust &#x2764; C++ &mdash; a &quot;story&quot;">
    <meta property='og:description' content='  Line one
        line   two  '>
    <meta property="og:image" content="/covers/1.png">
    <meta property="og:site_name" content="Example&nbsp;Blog">
    <meta property="article:author" content="https://facebook.com/someone">
    <meta name="author" content="Ada Lovelace">
  </head><body><title>not this</title></body></html>)x";
  PageMeta meta = readPageMeta(html, "https://blog.example.com/posts/42?ref=x");
  // The numeric entity &#x2764; has to become U+2764 and &mdash; U+2014, while the og:title must
  // beat the title element standing before it.
  EXPECT_EQ(meta.title, "Rust \u2764 C++ \u2014 a \"story\"");
  // Outer spaces go, and each inner run of blanks, including the line break with its indentation,
  // shrinks to one space.
  EXPECT_EQ(meta.description, "Line one line two");
  EXPECT_EQ(meta.image, "https://blog.example.com/covers/1.png");
  EXPECT_EQ(meta.site, "Example Blog");
  EXPECT_EQ(meta.author, "Ada Lovelace");  // a profile address is no name
}

TEST(HtmlMeta, FallbacksAndPitfalls) {
  struct Case {
    const char* what;
    const char* html;
    // Values are given by position, with the title first, the image third and the author last. An
    // empty string means that the field must stay empty.
    PageMeta expected;
  };
  const Case cases[] = {
      {"title only",
       "<html><head><title>\n  知乎 - 有问题 </title></head></html>",
       {"知乎 - 有问题", "", "", "", ""}},
      {"meta in scripts and comments is ignored",
       R"x(<head><script>var s='<meta property="og:title" content="evil">';</script>
          <!-- <meta property="og:title" content="old"> -->
          <meta property="og:title" content="real"><title>t</title></head>)x",
       {"real", "", "", "", ""}},
      {"base href and protocol-relative image",
       R"x(<head><base href="https://cdn.example.net/a/"><meta property="og:image" content="b.jpg">
          <meta name="twitter:title" content="Tw"></head>)x",
       {"Tw", "", "https://cdn.example.net/a/b.jpg", "", ""}},
      {"unsafe image address dropped",
       R"x(<meta property="og:image" content="javascript:alert(1)"><title>x</title>)x",
       {"x", "", "", "", ""}},
      {"unquoted attributes and article author",
       R"x(<meta property=og:title content=Short><meta property=article:author content="Lin">)x",
       {"Short", "", "", "", "Lin"}},
      {"broken entities stay as text",
       "<title>a &bogus; b &#xZZ; c &</title>",
       {"a &bogus; b &#xZZ; c &", "", "", "", ""}},
      {"nothing at all", "<html><body>hello</body></html>", {}},
  };
  for (const auto& c : cases) {
    PageMeta meta = readPageMeta(c.html, "https://site.example/page");
    // All five fields are compared in every case, so a snippet with only a title also proves that
    // nothing leaks into the others.
    EXPECT_EQ(meta.title, c.expected.title) << c.what;
    EXPECT_EQ(meta.description, c.expected.description) << c.what;
    EXPECT_EQ(meta.image, c.expected.image) << c.what;
    EXPECT_EQ(meta.site, c.expected.site) << c.what;
    EXPECT_EQ(meta.author, c.expected.author) << c.what;
  }
}

TEST(HtmlMeta, LongTextIsCutAndInvalidUtf8Dropped) {
  // The bytes FF and FE can't occur in valid UTF-8, so they test the cleanup without depending on
  // neighbouring bytes.
  std::string html = "<title>" + std::string(2000, 'a') + "</title>" +
                     "<meta name=description content=\"ok\xFF\xFEok\">";
  PageMeta meta = readPageMeta(html, "https://x.example/");
  // Of 2000 letters 300 remain, and the ellipsis comes on top of that limit, giving 301
  // characters.
  EXPECT_EQ(meta.title, std::string(300, 'a') + "…");
  EXPECT_EQ(meta.description, "okok");
}

TEST(HtmlMeta, CharsetFromHeaderOrDocumentAndConversion) {
  // The expected names are lower case whatever the input used, which lets callers compare them
  // directly.
  EXPECT_EQ(findCharset("text/html; charset=GBK", ""), "gbk");
  EXPECT_EQ(findCharset("text/html", "<meta charset=\"Shift_JIS\">"), "shift_jis");
  EXPECT_EQ(findCharset("text/html",
                        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"),
            "gb2312");
  EXPECT_EQ(findCharset("text/html", "<title>x</title>"), "");
  // "中文" in GBK.
  EXPECT_EQ(decodeToUtf8("\xD6\xD0\xCE\xC4", "gb2312"), "中文");
  // The single byte E9 becomes the two-byte UTF-8 form of é, while an unknown charset name returns
  // the input unchanged.
  EXPECT_EQ(decodeToUtf8("caf\xE9", "iso-8859-1"), "café");
  EXPECT_EQ(decodeToUtf8("same", "no-such-charset"), "same");
}

}  // namespace
}  // namespace notes::enrich
