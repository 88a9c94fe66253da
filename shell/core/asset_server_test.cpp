/*
 * Checks path resolution, content types, decompression and the security policy of the asset
 * server. Table compresses small contents with the real Brotli encoder and sorts them into a
 * bundle, so the tests run the same lookup and decompression as the application. The fixture fills
 * one such table for each test, including a corrupt entry; the test for a missing application page
 * builds its own.
 */
#include "core/asset_server.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace pennory {
namespace {

// A small packed table built the way the packer builds it.
class Table {
 public:
  void add(std::string key, std::string content) {
    keys_.push_back(std::move(key));
    // On input size is the room available; the encoder overwrites it with the bytes written, and
    // out is cut to that below.
    std::size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
    std::string out(size, '\0');
    BrotliEncoderCompress(11, 22, BROTLI_MODE_GENERIC, content.size(),
                          reinterpret_cast<const uint8_t*>(content.data()), &size,
                          reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    data_.push_back(std::move(out));
    // The third value is the length before compression, which serve() passes to the decompressor.
    assets_.push_back({keys_.back(), data_.back(), content.size()});
  }
  // Pairs bytes that are not a Brotli stream with a made-up length of 100, so the key is found but
  // decompression fails.
  void add_corrupt(std::string key) {
    keys_.push_back(std::move(key));
    data_.push_back("not brotli at all");
    assets_.push_back({keys_.back(), data_.back(), 100});
  }
  AssetBundle bundle(std::span<const PageScriptHashes> pages) {
    // The server finds keys by binary search, so entries added in any order must be sorted first.
    // Call this after the last add().
    std::sort(assets_.begin(), assets_.end(),
              [](const PackedAsset& a, const PackedAsset& b) { return a.key < b.key; });
    return {assets_, pages};
  }

 private:
  // A deque leaves its elements in place when it grows at the end, so views into these strings
  // stay valid. A vector would move them, and the text of a short string lies inside the object
  // itself.
  std::deque<std::string> keys_;
  std::deque<std::string> data_;
  std::vector<PackedAsset> assets_;
};

class AssetServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_.add("/index.html", "<p>app</p>");
    table_.add("/about.html", "<p>about</p>");
    table_.add("/docs/index.html", "<p>docs</p>");
    table_.add("/assets/index-abc.js", "export {}");
    table_.add("/assets/index-abc.css", "body{}");
    table_.add("/icon.svg", "<svg/>");
    table_.add("/icon-192.png", "\x89PNG");
    table_.add("/build-info.json", "{}");
    table_.add("/manifest.webmanifest", "{}");
    table_.add_corrupt("/broken.js");
    bundle_ = table_.bundle(pages_);
  }

  static constexpr std::string_view kIndexHashes[] = {"'sha256-AAAA'"};
  // Only the application page has hashes here; "/about.html" is left out on purpose for the policy
  // test.
  static constexpr PageScriptHashes pages_[] = {{"/index.html", kIndexHashes}};
  Table table_;
  AssetBundle bundle_;
};

TEST_F(AssetServerTest, ResolvesPathsWithTheFallbacksInOrder) {
  AssetServer server(bundle_, "https://notes.example.com");
  struct Case {
    const char* path;
    const char* key;
  } cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/about", "/about.html"},       // + ".html"
      {"/docs", "/docs/index.html"},   // + "/index.html"
      {"/docs/", "/docs/index.html"},  // directory path
      {"/assets/", "/index.html"},     // directory without its own page
      {"/settings", "/index.html"},    // the UI's own routes
      {"/notes/42/edit", "/index.html"},
      {"/assets/index-abc.js", "/assets/index-abc.js"},
      {"/assets/index-abc.js/", "/index.html"},
      {"/ICON.SVG", "/index.html"},  // keys are case-sensitive
  };
  // "/assets/index-abc.js/" shows the order at work: the trailing slash makes it
  // "/assets/index-abc.js/index.html", no candidate exists, and the application page answers.
  for (const auto& c : cases) {
    const PackedAsset* asset = server.resolve(c.path);
    ASSERT_NE(asset, nullptr) << c.path;
    EXPECT_EQ(asset->key, c.key) << c.path;
  }
}

TEST_F(AssetServerTest, ServesDecompressedContentWithItsType) {
  AssetServer server(bundle_, "https://notes.example.com");
  struct Case {
    const char* path;
    const char* type;
    const char* body;
  } cases[] = {
      {"/", "text/html; charset=utf-8", "<p>app</p>"},
      {"/assets/index-abc.js", "text/javascript; charset=utf-8", "export {}"},
      {"/assets/index-abc.css", "text/css; charset=utf-8", "body{}"},
      {"/icon.svg", "image/svg+xml", "<svg/>"},
      {"/icon-192.png", "image/png", "\x89PNG"},
      {"/build-info.json", "application/json", "{}"},
      {"/manifest.webmanifest", "application/manifest+json", "{}"},
  };
  for (const auto& c : cases) {
    AssetResponse r = server.serve(c.path);
    EXPECT_EQ(r.status, 200) << c.path;
    EXPECT_EQ(r.content_type, c.type) << c.path;
    EXPECT_EQ(r.body, c.body) << c.path;
  }
}

TEST_F(AssetServerTest, OnlyHtmlAnswersCarryThePolicyWithThatPagesHashes) {
  AssetServer server(bundle_, "https://notes.example.com");
  // A path of the UI's own, so the policy must come from the page that answers, with its hash.
  AssetResponse index = server.serve("/settings");
  ASSERT_EQ(index.headers.size(), 1u);
  EXPECT_EQ(index.headers[0].first, "Content-Security-Policy");
  // The closing semicolon is part of the match, so no further source may follow the hash.
  EXPECT_NE(index.headers[0].second.find("script-src 'self' 'sha256-AAAA';"), std::string::npos);

  AssetResponse about = server.serve("/about");
  ASSERT_EQ(about.headers.size(), 1u);
  // Here the semicolon right after 'self' proves that the other page's hash has not leaked in.
  EXPECT_NE(about.headers[0].second.find("script-src 'self';"), std::string::npos);

  EXPECT_TRUE(server.serve("/assets/index-abc.js").headers.empty());
}

TEST_F(AssetServerTest, CorruptContentIsAServerErrorNotGarbage) {
  AssetServer server(bundle_, "");
  AssetResponse r = server.serve("/broken.js");
  EXPECT_EQ(r.status, 500);
  // The error is plain text although the key ends in ".js", so its message is not labelled as a
  // script.
  EXPECT_EQ(r.content_type, "text/plain; charset=utf-8");
}

TEST(AssetServer, TableWithoutApplicationPageAnswersNotFound) {
  Table table;
  table.add("/a.js", "x");
  AssetBundle bundle = table.bundle({});
  AssetServer server(bundle, "");
  EXPECT_EQ(server.serve("/a.js").status, 200);
  // Without "/index.html" the last fallback finds nothing either; this is the one way to a 404.
  EXPECT_EQ(server.serve("/missing").status, 404);
}

TEST(ContentType, FromTheExtensionOfTheLastSegment) {
  EXPECT_EQ(content_type_for("/assets/chunk-1.mjs"), "text/javascript; charset=utf-8");
  EXPECT_EQ(content_type_for("/fonts/a.woff2"), "font/woff2");
  // ".html" occurs in the directory name only, so the type stays the generic one.
  EXPECT_EQ(content_type_for("/html.d/file"), "application/octet-stream");
  EXPECT_EQ(content_type_for("/noext"), "application/octet-stream");
}

}  // namespace
}  // namespace pennory
