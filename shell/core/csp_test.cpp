/*
 * Compares the built policy with literal text: in full with an origin and two hashes, then in
 * parts with neither.
 */
#include "core/csp.h"

#include <gtest/gtest.h>

namespace pennory {
namespace {

TEST(Csp, ListsEveryDirectiveWithTheServiceOriginAndThePageHashes) {
  // The single quotes belong to each hash, since build_csp adds only the space before it.
  constexpr std::string_view hashes[] = {"'sha256-abc='", "'sha256-def='"};
  EXPECT_EQ(build_csp("https://notes.example.com", hashes),
            "base-uri 'self'; "
            "connect-src 'self' https://notes.example.com; "
            "default-src 'self'; "
            "font-src 'self' data:; "
            "form-action 'self'; "
            "frame-src 'none'; "
            "img-src 'self' data: blob: https://notes.example.com; "
            "media-src 'self' blob: https://notes.example.com; "
            "object-src 'none'; "
            "script-src 'self' 'sha256-abc=' 'sha256-def='; "
            "style-src 'self' 'unsafe-inline'");
}

TEST(Csp, WithoutServiceOriginOrHashesOnlySelfRemains) {
  std::string csp = build_csp("", {});
  // The semicolon right after 'self' shows that neither an extra source nor a stray space was left
  // behind.
  EXPECT_NE(csp.find("connect-src 'self'; "), std::string::npos);
  EXPECT_NE(csp.find("img-src 'self' data: blob:; "), std::string::npos);
  EXPECT_NE(csp.find("script-src 'self'; "), std::string::npos);
  // style-src never gets a hash or nonce: that would switch 'unsafe-inline' off.
  EXPECT_TRUE(csp.ends_with("; style-src 'self' 'unsafe-inline'")) << csp;
}

}  // namespace
}  // namespace pennory
