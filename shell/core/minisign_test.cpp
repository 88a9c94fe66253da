/*
 * Exercises key parsing and signature verification with two signers from the shared fixture,
 * signer_ and other_. After the valid cases, the tests alter one thing at a time: the data, the
 * signing key, the key bytes behind a matching id, or the trusted comment. Where several checks
 * could refuse the input, the error text shows which one did.
 */
#include "core/minisign.h"

#include <gtest/gtest.h>

#include "core/testing/signing_test.h"

namespace pennory::minisign {
namespace {

using testing::MinisignSigner;

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

class MinisignTest : public testing::SigningTest {
 protected:
  static PublicKey key(const MinisignSigner& s) {
    auto k = parse_public_key(s.public_key());
    EXPECT_TRUE(k.ok()) << k.error().message;
    return *k;
  }
};

TEST_F(MinisignTest, PublicKeySettingIsTheBase64OfTheKeyFile) {
  EXPECT_EQ(signer_->public_key().size(), 152u);
  EXPECT_TRUE(parse_public_key(signer_->public_key()).ok());
}

TEST_F(MinisignTest, RejectsUnusablePublicKeys) {
  // Decodes to a single line, so it fails the two-line check before any key bytes are looked at.
  const std::string key_line_only = testing::base64("RWQwr38AmXTznNCp0YHLotVrvyEz6FT4");
  for (const std::string& text :
       {std::string(), std::string("not base64!"), testing::base64("hello"), key_line_only}) {
    EXPECT_FALSE(parse_public_key(text).ok()) << text;
  }
}

TEST_F(MinisignTest, VerifiesBothSignatureForms) {
  const auto data = bytes("package contents\n\x01\x02");
  for (bool legacy : {false, true}) {
    auto sig = signer_->sign(data, legacy);
    // The algorithm bytes "ED" / "Ed" open the second line: Base64 "RU" / "RW".
    const std::string file = MinisignSigner::decode(sig);
    EXPECT_EQ(file.substr(file.find('\n') + 1, 2), legacy ? "RW" : "RU")
        << "minisign produced the other form";
    auto ok = verify(key(*signer_), data, sig);
    EXPECT_TRUE(ok.ok()) << (legacy ? "legacy: " : "prehashed: ") << ok.error().message;
  }
}

TEST_F(MinisignTest, RejectsTamperedDataInBothForms) {
  auto data = bytes("package contents");
  for (bool legacy : {false, true}) {
    auto sig = signer_->sign(data, legacy);
    auto tampered = data;
    // Flips the lowest bit of the last byte, turning 's' into 'r' while the length stays the same.
    tampered.back() ^= 1;
    auto ok = verify(key(*signer_), tampered, sig);
    ASSERT_FALSE(ok.ok());
    // This text comes from the package signature check, so the format and key id checks were
    // passed.
    EXPECT_NE(ok.error().message.find("does not match"), std::string::npos);
  }
}

TEST_F(MinisignTest, RejectsASignatureFromAnotherKeyByItsKeyId) {
  auto data = bytes("x");
  auto ok = verify(key(*signer_), data, other_->sign(data));
  ASSERT_FALSE(ok.ok());
  // The error must name the key that signed, which only the id comparison reports.
  EXPECT_NE(ok.error().message.find(key_id_hex(key(*other_).key_id)), std::string::npos)
      << ok.error().message;
}

TEST_F(MinisignTest, RejectsAWrongKeyCarryingTheRightKeyId) {
  auto data = bytes("x");
  // The other signer's key bytes under the expected id get past the id comparison, so the
  // signature check has to refuse them.
  PublicKey forged = key(*other_);
  forged.key_id = key(*signer_).key_id;
  EXPECT_FALSE(verify(forged, data, signer_->sign(data)).ok());
}

TEST_F(MinisignTest, RejectsAnEditedTrustedComment) {
  auto data = bytes("x");
  std::string file = MinisignSigner::decode(signer_->sign(data, false, "version 1.0.0"));
  auto pos = file.find("version 1.0.0");
  ASSERT_NE(pos, std::string::npos);
  // Both signatures stay as they were, so the package signature still verifies and only the global
  // one fails.
  file.replace(pos, 13, "version 9.9.9");
  auto ok = verify(key(*signer_), data, testing::base64(file));
  ASSERT_FALSE(ok.ok());
  EXPECT_NE(ok.error().message.find("trusted comment"), std::string::npos);
}

TEST_F(MinisignTest, RejectsMalformedSignatureText) {
  auto data = bytes("x");
  // In turn: no lines at all, characters outside Base64, four lines without the comment prefixes,
  // and a correct prefix with too few lines.
  for (const std::string& sig : {std::string(), std::string("%%%"), testing::base64("a\nb\nc\nd\n"),
                                 testing::base64("untrusted comment: x\n")}) {
    EXPECT_FALSE(verify(key(*signer_), data, sig).ok()) << sig;
  }
}

}  // namespace
}  // namespace pennory::minisign
