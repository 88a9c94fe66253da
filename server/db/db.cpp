/*
 * Runs SQL on one SQLite connection and turns failures into values. A query takes a prepared
 * statement from the cache or compiles one, binds its parameters and hands it out; the Statement's
 * destructor resets it and returns it to the cache or finalizes it. Statements and transactions
 * hold a plain pointer to their Db, so they must go away before it does. Failures also record an
 * extended code on the Db, which isUniqueViolation reads.
 */
#include "db/db.h"

#include <mutex>

#include "db/cjk_tokenizer.h"

namespace notes {

Statement::Statement(Db* db, sqlite3_stmt* stmt, bool cached, std::string error)
    : db_(db),
      stmt_(stmt),
      cached_(cached),
      failed_(!error.empty()),
      errorText_(std::move(error)) {}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_),
      stmt_(other.stmt_),
      cached_(other.cached_),
      failed_(other.failed_),
      errorText_(std::move(other.errorText_)) {
  // The null pointer makes the moved-from object's destructor do nothing, so the statement is
  // released once.
  other.stmt_ = nullptr;
}

Statement::~Statement() {
  if (!stmt_) return;
  // Reset comes before release because a cached statement goes to its next user as it is, and a
  // statement left mid-row would keep its read transaction open.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  if (cached_) {
    db_->release(stmt_);
  } else {
    sqlite3_finalize(stmt_);
  }
}

bool Statement::next() {
  if (failed_ || !stmt_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Sticky: later calls to next() return false without stepping again, so the first error text is
  // kept.
  failed_ = true;
  db_->lastError_ = sqlite3_extended_errcode(db_->handle_);
  errorText_ = sqlite3_errmsg(db_->handle_);
  return false;
}

Error Statement::error() const { return internalError("Database error: " + errorText_); }

bool Statement::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
int64_t Statement::i64(int col) const { return sqlite3_column_int64(stmt_, col); }
double Statement::f64(int col) const { return sqlite3_column_double(stmt_, col); }

std::string Statement::text(int col) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
  if (!p) return {};
  // The byte count is asked for after sqlite3_column_text, so it measures the UTF-8 form; passing
  // it on keeps embedded NUL characters.
  return std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col)));
}

std::optional<std::string> Statement::optText(int col) const {
  if (isNull(col)) return std::nullopt;
  return text(col);
}

std::optional<int64_t> Statement::optI64(int col) const {
  if (isNull(col)) return std::nullopt;
  return i64(col);
}

void Statement::bindOne(int idx, Null) {
  if (!failed_) sqlite3_bind_null(stmt_, idx);
}
void Statement::bindOne(int idx, int64_t v) {
  if (!failed_) sqlite3_bind_int64(stmt_, idx, v);
}
void Statement::bindOne(int idx, double v) {
  if (!failed_) sqlite3_bind_double(stmt_, idx, v);
}
// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone by the time the
// statement is stepped.
void Statement::bindOne(int idx, std::string_view v) {
  if (!failed_)
    sqlite3_bind_text(stmt_, idx, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

namespace {

// SQLite keeps memory statistics under one process-wide mutex by default;
// with many connections busy at once that lock costs more than the queries.
// sqlite3_config() only works before the library initialises, hence first.
void configureSqliteOnce() {
  static std::once_flag once;
  // Threads opening their first connections together wait here until the library is set up.
  std::call_once(once, [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
  });
}

}  // namespace

Result<std::unique_ptr<Db>> Db::open(const std::string& path) {
  configureSqliteOnce();
  sqlite3* handle = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &handle,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = handle ? sqlite3_errmsg(handle) : "out of memory";
    // SQLite usually hands out a handle even when opening fails, and it must still be closed; the
    // message is copied before that. Closing a null handle is a no-op.
    sqlite3_close(handle);
    return internalError("Cannot open the database " + path + ": " + msg);
  }
  // From here the Db owns the handle, so the early returns below close it.
  std::unique_ptr<Db> db(new Db(handle));
  // Wait up to 15 seconds for another connection's lock before reporting busy.
  sqlite3_busy_timeout(handle, 15000);
  if (!registerCjkTokenizer(handle))
    return internalError("Cannot register the full-text tokenizer.");
  // Apart from WAL mode, which is stored in the database file, these settings belong to the
  // connection and have to be repeated at each open. The negative cache size is in KiB, so about
  // 16 MB per connection.
  TRY(
      db->exec("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;"
               "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-16000;"));
  return db;
}

Db::~Db() {
  for (auto& [sql, entry] : cache_) sqlite3_finalize(entry.stmt);
  sqlite3_close_v2(handle_);
}

Status Db::exec(const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    lastError_ = sqlite3_extended_errcode(handle_);
    std::string msg = err ? err : "unknown";
    sqlite3_free(err);
    return internalError("Database error: " + msg);
  }
  return {};
}

Statement Db::prepare(std::string_view sql) {
  std::string key(sql);
  auto it = cache_.find(key);
  // An entry in use must not be shared: a second user would reset the rows and bindings of the
  // first.
  if (it != cache_.end() && !it->second.inUse) {
    it->second.inUse = true;
    return Statement(this, it->second.stmt, true, {});
  }
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(handle_, key.data(), static_cast<int>(key.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    lastError_ = sqlite3_extended_errcode(handle_);
    return Statement(this, nullptr, false, sqlite3_errmsg(handle_));
  }
  // Filters make statement texts vary; past this many, new texts are not kept.
  constexpr size_t kMaxCached = 256;
  if (it == cache_.end() && cache_.size() < kMaxCached) {
    auto [pos, inserted] = cache_.emplace(std::move(key), CacheEntry{stmt, true});
    // The pointer stays valid when the map grows, since unordered_map does not move its elements
    // on rehashing, and entries are not erased while the Db lives.
    byStmt_[stmt] = &pos->second;
    return Statement(this, stmt, true, {});
  }
  // The cached copy is busy (a nested query with the same text) or the cache
  // is full: use a one-off.
  return Statement(this, stmt, false, {});
}

void Db::release(sqlite3_stmt* stmt) {
  auto it = byStmt_.find(stmt);
  if (it != byStmt_.end()) {
    it->second->inUse = false;
    return;
  }
  sqlite3_finalize(stmt);
}

Result<Transaction> Transaction::begin(Db& db) {
  TRY(db.exec("BEGIN IMMEDIATE"));
  return Transaction(db);
}

Transaction::~Transaction() {
  // Covers early returns between begin() and commit(). A moved-from Transaction is already marked
  // done, so it does not roll back the one that replaced it.
  if (!done_) (void)db_->exec("ROLLBACK");
}

Status Transaction::commit() {
  done_ = true;
  auto st = db_->exec("COMMIT");
  // A failed COMMIT, for example on a busy database, can leave the transaction open. The
  // destructor will no longer act because done_ is set, so it is ended here.
  if (!st) (void)db_->exec("ROLLBACK");
  return st;
}

// Successful calls do not clear the recorded code, so ask right after the failed operation.
bool isUniqueViolation(const Db& db) {
  return db.lastErrorCode() == SQLITE_CONSTRAINT_UNIQUE ||
         db.lastErrorCode() == SQLITE_CONSTRAINT_PRIMARYKEY;
}

}  // namespace notes
