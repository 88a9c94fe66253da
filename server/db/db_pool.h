#pragma once
// Connections are not shared between threads: each request borrows one from
// the pool and gives it back when done (WAL lets readers run side by side).
// Each connection may hold a page cache of its own, so the pool is bounded:
// at most `maxOpen` connections at once (a borrower waits for one to come
// back), at most `keepIdle` kept when given back, and idle ones closed after
// `idleClose` down to one.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "db/db.h"

namespace notes {

class DbPool;

class PooledDb {
 public:
  PooledDb(DbPool* pool, std::unique_ptr<Db> db) : pool_(pool), db_(std::move(db)) {}
  PooledDb(PooledDb&&) = default;
  PooledDb& operator=(PooledDb&&) = default;
  ~PooledDb();
  Db& operator*() { return *db_; }
  Db* operator->() { return db_.get(); }

 private:
  DbPool* pool_;
  std::unique_ptr<Db> db_;
};

struct DbPoolLimits {
  std::size_t maxOpen = 16;
  std::size_t keepIdle = 4;
  std::chrono::milliseconds idleClose{30'000};
  // How long a borrower waits when every connection is out: then 503.
  std::chrono::milliseconds waitFor{10'000};
};

class DbPool {
 public:
  explicit DbPool(std::string path, DbPoolLimits limits = {});
  ~DbPool();
  DbPool(const DbPool&) = delete;
  DbPool& operator=(const DbPool&) = delete;

  Result<PooledDb> acquire();
  const std::string& path() const { return path_; }
  // Connections open now, lent or idle.
  std::size_t openCount() const;

 private:
  friend class PooledDb;
  struct Idle {
    std::unique_ptr<Db> db;
    std::chrono::steady_clock::time_point since;
  };
  void giveBack(std::unique_ptr<Db> db);
  void closeIdle();  // the reaper thread

  std::string path_;
  DbPoolLimits limits_;
  mutable std::mutex mutex_;
  std::condition_variable returned_;
  std::condition_variable stopReaper_;
  std::vector<Idle> idle_;
  std::size_t open_ = 0;
  bool stopping_ = false;
  std::thread reaper_;
};

}  // namespace notes
