#include "tools/csp_hash.h"

#include <gtest/gtest.h>

namespace pennory::tools {
namespace {

// Known SHA-256 digests in standard Base64 (with padding, '+' and '/').
TEST(CspHash, QuotesTheBase64DigestOfTheExactText) {
  EXPECT_EQ(csp_hash(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  EXPECT_EQ(csp_hash("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  EXPECT_NE(csp_hash("abc"), csp_hash("abc\n"));
}

}  // namespace
}  // namespace pennory::tools
