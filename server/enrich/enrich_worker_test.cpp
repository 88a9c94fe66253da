#include "enrich/enrich_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace notes::enrich {
namespace {

// A worker's failures go to the server run's log, not straight to standard error.
TEST(EnrichWorkerLog, AFailedJobIsWrittenToTheAppsLog) {
  auto sink = std::make_unique<MemoryLog>();
  MemoryLog& log = *sink;
  ServeConfig config;
  config.dataDir = "/nonexistent/notes-server-test";  // no database can open here
  App app(config, std::move(sink));
  EnrichWorker worker(app, fetch::AddressRule::kPublicOnly);
  worker.start(1);
  worker.enqueue("user-1", "note-42");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (log.lines().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  worker.stop();
  auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("notes-server: link details of note note-42: ")) << lines[0];
}

}  // namespace
}  // namespace notes::enrich
