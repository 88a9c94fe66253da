/*
 * Tests the install side with really signed packages, a fake installer and a log kept in memory.
 * Each test parks a package in the slot, runs an install and then looks at the traces: started
 * packages, log lines, recorded calls and what is left in the slot. The process exit is replaced
 * by a callback that only records itself.
 */
#include "core/update/update_install.h"

#include <gtest/gtest.h>

#include "core/testing/minisign_signer.h"
#include "core/testing/update_fakes.h"

namespace pennory::update {
namespace {

using testing::FakeInstaller;
using testing::MinisignSigner;

// The signer is created once for the whole suite, while the slot, installer, log and call list are
// new for each test.
class UpdateInstallTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { signer_ = new MinisignSigner(); }
  static void TearDownTestSuite() { delete signer_; }

  // Builds the description with to_json, as the update task does, so the signature sits in the
  // field that the install code reads.
  void park(std::string version = "0.7.0") {
    UpdateInfo info;
    info.version = version;
    info.signature = signer_->sign(package_);
    pending_.put({version, to_json(info), package_});
  }

  // An empty key selects the signer's own public key, which matches what park() signs.
  UpdateInstall make(std::string key = {}) {
    return UpdateInstall(key.empty() ? signer_->public_key() : key, pending_, installer_, log_,
                         [this] { calls_.push_back("exit"); });
  }

  static MinisignSigner* signer_;
  std::vector<std::uint8_t> package_{'p', 'k', 'g', 0, 9};
  GuardedSlot<ParkedUpdate> pending_;
  FakeInstaller installer_;
  MemoryLog log_;
  std::vector<std::string> calls_;
};
MinisignSigner* UpdateInstallTest::signer_ = nullptr;

TEST_F(UpdateInstallTest, StatusAnswersTheParkedVersionUntilTaken) {
  auto install = make();
  EXPECT_EQ(install.status(), std::nullopt);
  park("0.7.0");
  EXPECT_EQ(install.status(), "0.7.0");
  // Asked twice to show that reading the status does not use up the package.
  EXPECT_EQ(install.status(), "0.7.0");
  EXPECT_TRUE(pending_.has_value());
}

TEST_F(UpdateInstallTest, InstallsTheParkedPackageAndEndsTheProcess) {
  park();
  auto install = make();
  auto save = [this] { calls_.push_back("save"); };
  EXPECT_EQ(install.install_update(save), std::nullopt);
  // The shared list proves the order: the window state is saved before the process ends.
  EXPECT_EQ(calls_, (std::vector<std::string>{"save", "exit"}));
  ASSERT_EQ(installer_.started.size(), 1u);
  EXPECT_EQ(installer_.started[0].package, package_);
  EXPECT_EQ(installer_.started[0].version, "0.7.0");
  EXPECT_FALSE(pending_.has_value());
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(UpdateInstallTest, InstallUpdateWithNothingParkedStillSavesTheWindowState) {
  auto install = make();
  auto error = install.install_update([this] { calls_.push_back("save"); });
  EXPECT_EQ(error, "没有已下载的新版本");
  EXPECT_EQ(calls_, std::vector<std::string>{"save"});
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(make().try_install_pending());
}

TEST_F(UpdateInstallTest, FailedStartsDropThePackage) {
  struct Case {
    const char* name;
    std::function<void(UpdateInstallTest&)> arrange;
    std::string line_start;
  };
  // The cases fail at different points. The changed package is stopped by the first verification,
  // while the differing copy passes that one and fails during the installer's start.
  const Case cases[] = {
      {"installer cannot start",
       [](UpdateInstallTest& t) { t.installer_.start_error = "Permission denied"; },
       "安装更新失败: Permission denied"},
      {"copy on disk differs", [](UpdateInstallTest& t) { t.installer_.corrupt_on_disk = true; },
       "安装更新失败: the package signature does not match"},
      {"package changed in memory",
       [](UpdateInstallTest& t) {
         auto parked = t.pending_.take();
         parked->package.push_back('!');
         t.pending_.put(std::move(*parked));
       },
       "安装更新失败: the package signature does not match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture object, so the installer and call list are reset and each case
    // gets its own log; otherwise the counts below would include earlier cases.
    installer_ = FakeInstaller();
    calls_.clear();
    MemoryLog log;
    park();
    c.arrange(*this);
    UpdateInstall install(signer_->public_key(), pending_, installer_, log,
                          [this] { calls_.push_back("exit"); });
    // The save callback records nothing here, so an empty call list later means that exit was not
    // called.
    EXPECT_EQ(install.install_update([] {}), "没有已下载的新版本");
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(log.lines()[0].rfind(c.line_start, 0), 0u) << log.lines()[0];
    EXPECT_TRUE(installer_.started.empty());
    EXPECT_TRUE(calls_.empty());
    // The failed package was not put back into the slot.
    EXPECT_EQ(install.status(), std::nullopt);
    EXPECT_EQ(install.status(), std::nullopt);
  }
}

}  // namespace
}  // namespace pennory::update
