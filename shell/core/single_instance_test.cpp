/*
 * Plays the first start and the later ones inside one test process, each test in its own fresh
 * folder. The lock must therefore conflict between two holders in the same process, which
 * per-process locks such as fcntl record locks would not do.
 */
#include "core/single_instance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "core/testing/temp_dir.h"

namespace pennory {
namespace {

namespace fs = std::filesystem;

class SingleInstanceTest : public ::testing::Test {
 protected:
  testing::TempDir tmp_{"pennory-instance"};
  const fs::path dir_ = tmp_.path();
};

TEST_F(SingleInstanceTest, SecondStartHandsOverToTheFirst) {
  auto first = SingleInstance::acquire(dir_ / "run", "app");
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ((*first)->role(), SingleInstance::Role::kPrimary);
  EXPECT_EQ(fs::status(dir_ / "run").permissions() & fs::perms::all, fs::perms::owner_all);
  std::atomic<int> shows = 0;
  ASSERT_TRUE((*first)->listen([&] { ++shows; }).ok());

  // The second round shows that the listener keeps answering after its first hand-over, so the
  // count goes to 1 and then to 2.
  for (int i = 1; i <= 2; ++i) {
    auto second = SingleInstance::acquire(dir_ / "run", "app");
    ASSERT_TRUE(second.ok()) << second.error().message;
    EXPECT_EQ((*second)->role(), SingleInstance::Role::kHandedOver);
    EXPECT_EQ(shows.load(), i);  // acknowledged only after the callback ran
  }
}

TEST_F(SingleInstanceTest, TheLockIsFreedWhenTheFirstEnds) {
  {
    auto first = SingleInstance::acquire(dir_, "app");
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE((*first)->listen([] {}).ok());
  }
  // The block's end destroyed the first instance while its listener was running.
  auto next = SingleInstance::acquire(dir_, "app");
  ASSERT_TRUE(next.ok());
  EXPECT_EQ((*next)->role(), SingleInstance::Role::kPrimary);
}

TEST_F(SingleInstanceTest, SocketLeftByACrashedRunIsReplaced) {
  // A plain file is enough here, because bind refuses any path that already exists.
  std::ofstream(dir_ / "app.sock") << "stale";
  auto first = SingleInstance::acquire(dir_, "app");
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE((*first)->listen([] {}).ok());
}

}  // namespace
}  // namespace pennory
