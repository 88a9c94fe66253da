#pragma once
// Connections are not shared between threads: each request borrows one from
// the pool and gives it back when done (WAL lets readers run side by side).

#include <memory>
#include <mutex>
#include <string>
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

class DbPool {
 public:
  explicit DbPool(std::string path) : path_(std::move(path)) {}
  Result<PooledDb> acquire();
  const std::string& path() const { return path_; }

 private:
  friend class PooledDb;
  void giveBack(std::unique_ptr<Db> db);
  std::string path_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Db>> idle_;
};

}  // namespace notes
