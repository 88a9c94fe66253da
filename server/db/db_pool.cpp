#include "db/db_pool.h"

#include <malloc.h>

namespace notes {

namespace {

// Closed connections free their page caches; hand that memory back to the system too (glibc
// keeps freed memory for the process otherwise).
void returnFreedMemory() { ::malloc_trim(0); }

}  // namespace

PooledDb::~PooledDb() {
  if (pool_ && db_) pool_->giveBack(std::move(db_));
}

DbPool::DbPool(std::string path, DbPoolLimits limits)
    : path_(std::move(path)), limits_(limits), reaper_([this] { closeIdle(); }) {}

DbPool::~DbPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopReaper_.notify_all();
  if (reaper_.joinable()) reaper_.join();
}

Result<PooledDb> DbPool::acquire() {
  {
    std::unique_lock lock(mutex_);
    auto ready = [this] { return !idle_.empty() || open_ < limits_.maxOpen; };
    if (!returned_.wait_for(lock, limits_.waitFor, ready))
      return Error{503, "server_busy", "The server is busy. Please try again in a moment."};
    if (!idle_.empty()) {
      auto db = std::move(idle_.back().db);
      idle_.pop_back();
      return PooledDb(this, std::move(db));
    }
    ++open_;  // counted before opening, so parallel borrowers cannot pass the bound
  }
  auto db = Db::open(path_);
  if (!db) {
    std::lock_guard lock(mutex_);
    --open_;
    returned_.notify_one();
    return db.error();
  }
  return PooledDb(this, std::move(*db));
}

std::size_t DbPool::openCount() const {
  std::lock_guard lock(mutex_);
  return open_;
}

void DbPool::giveBack(std::unique_ptr<Db> db) {
  std::unique_ptr<Db> extra;
  {
    std::lock_guard lock(mutex_);
    if (idle_.size() < limits_.keepIdle) {
      idle_.push_back({std::move(db), std::chrono::steady_clock::now()});
    } else {
      extra = std::move(db);
      --open_;
    }
  }
  returned_.notify_one();
  if (extra) {
    extra.reset();
    returnFreedMemory();
  }
}

void DbPool::closeIdle() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    stopReaper_.wait_for(lock, limits_.idleClose / 2);
    if (stopping_) break;
    const auto cutoff = std::chrono::steady_clock::now() - limits_.idleClose;
    std::vector<std::unique_ptr<Db>> closing;
    // idle_ is a stack: the oldest returned sit at the front. One stays open.
    while (idle_.size() > 1 && idle_.front().since < cutoff) {
      closing.push_back(std::move(idle_.front().db));
      idle_.erase(idle_.begin());
      --open_;
    }
    if (closing.empty()) continue;
    lock.unlock();
    closing.clear();
    returnFreedMemory();
    returned_.notify_all();
    lock.lock();
  }
}

}  // namespace notes
