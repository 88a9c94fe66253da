#pragma once
// RAII wrapper over one SQLite connection: cached prepared statements with
// bound parameters only (no SQL is ever built from outside input), explicit
// transactions, and failures reported as values.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/result.h"

namespace notes {

struct Null {};
inline constexpr Null kNull{};

class Db;

// A parameter for statements whose parameter list is assembled at run time
// (filters); the SQL text itself is still made only of fixed fragments.
using Param = std::variant<Null, int64_t, std::string>;

// A prepared statement borrowed from the connection's cache; it is reset and
// its bindings cleared when this object goes away.
class Statement {
 public:
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  ~Statement();

  // Steps to the next row. False when the rows are exhausted or on failure;
  // check failed() after the loop.
  bool next();
  bool failed() const { return failed_; }
  Error error() const;

  bool isNull(int col) const;
  int64_t i64(int col) const;
  double f64(int col) const;
  std::string text(int col) const;
  std::optional<std::string> optText(int col) const;
  std::optional<int64_t> optI64(int col) const;

 private:
  friend class Db;

  // A parameter for statements whose parameter list is assembled at run time
  // (filters); the SQL text itself is still made only of fixed fragments.
  using Param = std::variant<Null, int64_t, std::string>;
  Statement(Db* db, sqlite3_stmt* stmt, bool cached, std::string error);
  void bindOne(int idx, Null);
  void bindOne(int idx, int v) { bindOne(idx, static_cast<int64_t>(v)); }
  void bindOne(int idx, bool v) { bindOne(idx, static_cast<int64_t>(v ? 1 : 0)); }
  void bindOne(int idx, int64_t v);
  void bindOne(int idx, double v);
  void bindOne(int idx, std::string_view v);
  void bindOne(int idx, const std::string& v) { bindOne(idx, std::string_view(v)); }
  void bindOne(int idx, const char* v) { bindOne(idx, std::string_view(v)); }
  template <class T>
  void bindOne(int idx, const std::optional<T>& v) {
    if (v) {
      bindOne(idx, *v);
    } else {
      bindOne(idx, kNull);
    }
  }

  Db* db_;
  sqlite3_stmt* stmt_;
  bool cached_;
  bool failed_ = false;
  std::string errorText_;
};

class Db {
 public:
  static Result<std::unique_ptr<Db>> open(const std::string& path);
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  template <class... Args>
  Statement query(std::string_view sql, const Args&... args) {
    Statement st = prepare(sql);
    if (!st.failed_) {
      int idx = 1;
      (st.bindOne(idx++, args), ...);
    }
    return st;
  }

  Statement queryWith(std::string_view sql, const std::vector<Param>& params) {
    Statement st = prepare(sql);
    int idx = 1;
    for (const Param& p : params) {
      std::visit([&](const auto& v) { st.bindOne(idx, v); }, p);
      ++idx;
    }
    return st;
  }

  // Runs a statement that returns no rows; answers the number of changed rows.
  template <class... Args>
  Result<int64_t> run(std::string_view sql, const Args&... args) {
    Statement st = query(sql, args...);
    st.next();
    if (st.failed()) return st.error();
    return static_cast<int64_t>(sqlite3_changes(handle_));
  }

  // Runs several semicolon-separated statements without parameters (migrations).
  Status exec(const std::string& sql);
  int64_t lastInsertRowid() const { return sqlite3_last_insert_rowid(handle_); }
  // Extended result code of the last failure (e.g. SQLITE_CONSTRAINT_UNIQUE).
  int lastErrorCode() const { return lastError_; }
  sqlite3* handle() { return handle_; }

 private:
  friend class Statement;
  explicit Db(sqlite3* handle) : handle_(handle) {}
  Statement prepare(std::string_view sql);
  void release(sqlite3_stmt* stmt);

  struct CacheEntry {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };
  sqlite3* handle_;
  std::unordered_map<std::string, CacheEntry> cache_;
  std::unordered_map<sqlite3_stmt*, CacheEntry*> byStmt_;
  int lastError_ = 0;
};

// BEGIN IMMEDIATE takes the write lock at once, so two writers never both
// read and then deadlock on upgrading; rolled back unless committed.
class Transaction {
 public:
  static Result<Transaction> begin(Db& db);
  Transaction(Transaction&& other) noexcept : db_(other.db_), done_(other.done_) {
    other.done_ = true;
  }
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();
  Status commit();

 private:
  explicit Transaction(Db& db) : db_(&db) {}
  Db* db_;
  bool done_ = false;
};

bool isUniqueViolation(const Db& db);

}  // namespace notes
