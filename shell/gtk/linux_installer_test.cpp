/*
 * Runs the installer with a small shell script as the package. The script writes its arguments to
 * a marker file, so the marker shows both that the package ran and what it was given.
 */
#include "gtk/linux_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/testing/temp_dir.h"

namespace pennory::gtk {
namespace {

namespace fs = std::filesystem;

class LinuxInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    marker_ = root_ / "marker";
    // The marker is written under another name and then renamed, so once it exists its content is
    // complete.
    std::string script = "#!/bin/sh\necho \"$@\" > '" + marker_.string() + ".tmp'\nmv '" +
                         marker_.string() + ".tmp' '" + marker_.string() + "'\n";
    package_.assign(script.begin(), script.end());
  }

  // start() returns without waiting for the script, so this polls every 20 ms for up to 20
  // seconds.
  bool wait_for_marker() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (fs::exists(marker_)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  testing::TempDir tmp_{"pennory-installer"};
  // Initialised from tmp_, so it must be declared after it.
  const fs::path root_ = tmp_.path();
  fs::path marker_;
  std::vector<std::uint8_t> package_;
};

TEST_F(LinuxInstallerTest, StartsThePrivateCopyWithPassive) {
  LinuxInstaller installer(root_ / "cache" / "updates");
  std::vector<std::uint8_t> checked;
  // The version holds slashes on purpose, and the callback keeps the bytes it was given for
  // comparison with the package.
  auto ok = installer.start(package_, "0.7.0/../../x", [&](std::span<const std::uint8_t> b) {
    checked.assign(b.begin(), b.end());
    return Result<void>();
  });
  ASSERT_TRUE(ok.ok()) << ok.error().message;
  EXPECT_EQ(checked, package_);
  ASSERT_TRUE(wait_for_marker());
  std::ifstream in(marker_);
  std::string args;
  std::getline(in, args);
  EXPECT_EQ(args, "--passive");

  struct stat st {};
  ASSERT_EQ(stat((root_ / "cache" / "updates").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(root_ / "cache" / "updates")) {
    ++files;
    ASSERT_EQ(stat(entry.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // rfind with position 0 tests for a prefix; the random ending of the name is left open.
    EXPECT_EQ(entry.path().filename().string().rfind("pennory-update-0.7.0_.._.._x-", 0), 0u);
  }
  EXPECT_EQ(files, 1);
}

TEST_F(LinuxInstallerTest, StartsNothingWhenTheCopyFailsVerification) {
  LinuxInstaller installer(root_ / "updates");
  auto ok = installer.start(package_, "0.7.0", [](std::span<const std::uint8_t>) -> Result<void> {
    return make_error("minisign", "the package signature does not match the update public key");
  });
  ASSERT_FALSE(ok.ok());
  EXPECT_EQ(ok.error().message, "the package signature does not match the update public key");
  // The directory exists because start() creates it before verifying; being empty shows that the
  // rejected copy was deleted.
  EXPECT_TRUE(fs::is_empty(root_ / "updates"));
  EXPECT_FALSE(fs::exists(marker_));
}

}  // namespace
}  // namespace pennory::gtk
