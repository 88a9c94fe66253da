#include "db/db_pool.h"

namespace notes {

PooledDb::~PooledDb() {
  if (pool_ && db_) pool_->giveBack(std::move(db_));
}

Result<PooledDb> DbPool::acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto db = std::move(idle_.back());
      idle_.pop_back();
      return PooledDb(this, std::move(db));
    }
  }
  TRY_ASSIGN(auto db, Db::open(path_));
  return PooledDb(this, std::move(db));
}

void DbPool::giveBack(std::unique_ptr<Db> db) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(db));
}

}  // namespace notes
