/*
 * Checks that a signature holds only for the exact target and expiry it was made for, that the key
 * file is private and reused, and how expiry times are rounded. The fixture gives each test an
 * empty folder for its key files. Times are passed in as plain numbers, so no test waits or reads
 * the clock.
 */
#include "media/url_signer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

namespace notes::media {
namespace {

// Splits at "&" and then at the first "=", without percent-decoding, which digits and URL-safe
// base64 do not need. A part without "=" maps to an empty value.
std::map<std::string, std::string> parseQuery(const std::string& query) {
  std::map<std::string, std::string> out;
  std::size_t start = 0;
  while (start <= query.size()) {
    auto amp = query.find('&', start);
    auto part = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    auto eq = part.find('=');
    out[part.substr(0, eq)] = eq == std::string::npos ? "" : part.substr(eq + 1);
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return out;
}

class UrlSignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs apart; the removal below clears what an earlier
    // process with the same id may have left.
    dir_ = std::filesystem::temp_directory_path() /
           ("url-signer-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(UrlSignerTest, SignatureBindsEveryPartOfTheTarget) {
  std::string error;
  auto signer = UrlSigner::openOrCreate(dir_ / "key", &error);
  ASSERT_TRUE(signer) << error;
  UrlSigner::Target target{"attachment", "Abc123defG45", "user-1", "thumb"};
  const std::int64_t now = 1'700'000'000, expires = now + 3600;
  auto q = parseQuery(signer->signQuery(target, expires));
  ASSERT_EQ(q["v"], "thumb");
  ASSERT_EQ(q["e"], std::to_string(expires));
  EXPECT_TRUE(signer->verify(target, expires, q["s"], now));

  struct Tampered {
    const char* what;
    UrlSigner::Target target;
    std::int64_t expires;
  };
  // Each row changes one thing against the signed original. The later expiry has not passed at
  // now, so that row can fail only through the signature itself.
  const Tampered tampered[] = {
      {"other user", {"attachment", "Abc123defG45", "user-2", "thumb"}, expires},
      {"other item", {"attachment", "Abc123defG46", "user-1", "thumb"}, expires},
      {"other variant", {"attachment", "Abc123defG45", "user-1", "orig"}, expires},
      {"other kind", {"file", "Abc123defG45", "user-1", "thumb"}, expires},
      {"later expiry", target, expires + 1},
  };
  for (const auto& t : tampered)
    EXPECT_FALSE(signer->verify(t.target, t.expires, q["s"], now)) << t.what;
  // Here the signature is right and only the clock has moved, one second past the expiry.
  EXPECT_FALSE(signer->verify(target, expires, q["s"], expires + 1)) << "expired";
  EXPECT_FALSE(signer->verify(target, expires, "", now));
  // The remaining 42 characters hold 252 bits, too few for a 32-byte signature.
  EXPECT_FALSE(signer->verify(target, expires, q["s"].substr(1), now));
}

TEST_F(UrlSignerTest, KeyIsPrivateAndSurvivesARestart) {
  std::string error;
  auto first = UrlSigner::openOrCreate(dir_ / "key", &error);
  ASSERT_TRUE(first) << error;
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "key").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600);
  UrlSigner::Target target{"file", "F1", "u", "download"};
  auto q = parseQuery(first->signQuery(target, 5000));
  // The file exists now, so this call reads it; the old signature verifies only if the same key
  // comes back.
  auto second = UrlSigner::openOrCreate(dir_ / "key", &error);
  ASSERT_TRUE(second) << error;
  EXPECT_TRUE(second->verify(target, 5000, q["s"], 4000));
  // A different path gets its own random key, so a signature from the first must fail.
  auto otherServer = UrlSigner::openOrCreate(dir_ / "other-key", &error);
  EXPECT_FALSE(otherServer->verify(target, 5000, q["s"], 4000));
}

TEST(UrlSignerExpiry, RoundsUpToTheNextHourSoAddressesStayStable) {
  // The sums are 10800, 10801 and 14399, all within hour 3, so they share the end of that hour as
  // expiry.
  EXPECT_EQ(UrlSigner::expiryFor(7200, 3600), 14400);
  EXPECT_EQ(UrlSigner::expiryFor(7201, 3600), 14400);
  EXPECT_EQ(UrlSigner::expiryFor(10799, 3600), 14400);
}

}  // namespace
}  // namespace notes::media
