/*
 * Exercises the connection pool against a real database file: the upper bound, the wait for a
 * returned connection and the closing of idle ones. Each test sets limits that make its own case
 * show quickly and keeps the others out of the way, for example a one-minute idleClose where the
 * reaper should not interfere. Borrowed connections are declared after the pool, so they go back
 * before it is destroyed.
 */
#include "db/db_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace notes {
namespace {

class DbPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed and object address keep test runs and fixtures from sharing a directory.
    dir = std::filesystem::temp_directory_path() /
          ("db-pool-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string path() const { return (dir / "pool.db").string(); }
  std::filesystem::path dir;
};

TEST_F(DbPoolTest, LendsAtMostMaxOpenAndKeepsFewWhenGivenBack) {
  DbPool pool(path(), {.maxOpen = 2,
                       .keepIdle = 1,
                       .idleClose = std::chrono::minutes(1),
                       .waitFor = std::chrono::milliseconds(50)});
  std::vector<PooledDb> held;
  held.push_back(std::move(*pool.acquire()));
  held.push_back(std::move(*pool.acquire()));
  // Both connections are out, so this waits the full 50 ms and then gets the refusal.
  auto third = pool.acquire();
  ASSERT_FALSE(third);
  EXPECT_EQ(third.error().status, 503);
  EXPECT_EQ(pool.openCount(), 2u);
  // The first connection given back fills the single idle slot; the second finds it full and is
  // closed, taking the count from 2 to 1.
  held.clear();
  EXPECT_EQ(pool.openCount(), 1u) << "only keepIdle connections stay open";
}

TEST_F(DbPoolTest, ABorrowerWaitsForTheConnectionGivenBack) {
  // A wait long enough for a giver that a loaded machine runs late: the
  // borrower must get the connection given back, not a refusal.
  DbPool pool(path(), {.maxOpen = 1,
                       .keepIdle = 1,
                       .idleClose = std::chrono::minutes(1),
                       .waitFor = std::chrono::minutes(1)});
  std::vector<PooledDb> held;
  held.push_back(std::move(*pool.acquire()));
  std::thread giver([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    held.pop_back();
  });
  {
    auto waited = pool.acquire();
    // Joined while the borrowed connection is still held, so the thread is finished before
    // anything it refers to goes away.
    giver.join();
    EXPECT_TRUE(waited) << "waited for the returned connection";
    EXPECT_EQ(pool.openCount(), 1u) << "the returned connection is lent again";
  }
}

TEST_F(DbPoolTest, IdleConnectionsCloseDownToOne) {
  DbPool pool(path(), {.maxOpen = 4, .keepIdle = 4, .idleClose = std::chrono::milliseconds(100)});
  {
    std::vector<PooledDb> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::move(*pool.acquire()));
    EXPECT_EQ(pool.openCount(), 3u);
  }
  // keepIdle is 4, so all three stay open when given back and only the reaper can lower the count.
  EXPECT_EQ(pool.openCount(), 3u);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls instead of sleeping a fixed time: the reaper wakes about every 50 ms, half of idleClose,
  // and the deadline only bounds a failing run.
  while (pool.openCount() > 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(pool.openCount(), 1u);
  EXPECT_TRUE(pool.acquire());
}

}  // namespace
}  // namespace notes
