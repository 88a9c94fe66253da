/*
 * Brings the database schema up to date by running the embedded migrations in number order, each
 * in a transaction of its own together with its row in schema_migrations. A failure therefore
 * undoes only the current migration, and the next run resumes there.
 */
#include "db/migrations.h"

#include <algorithm>
#include <string>

#include "core/clock.h"

namespace notes {

Status applyMigrations(Db& db) {
  TRY(
      db.exec("CREATE TABLE IF NOT EXISTS schema_migrations ("
              " number INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at INTEGER NOT NULL)"));
  std::vector<Migration> todo = embeddedMigrations();
  std::sort(todo.begin(), todo.end(),
            [](const Migration& a, const Migration& b) { return a.number < b.number; });
  for (const Migration& m : todo) {
    // The write lock is taken before the lookup, so two processes starting together cannot both
    // find a migration missing and run it twice.
    TRY_ASSIGN(auto tx, Transaction::begin(db));
    auto seen = db.query("SELECT 1 FROM schema_migrations WHERE number = ?1", m.number);
    bool applied = seen.next();
    if (seen.failed()) return seen.error();
    // Leaving the iteration rolls back a transaction that changed nothing.
    if (applied) continue;
    auto st = db.exec(std::string(m.sql));
    if (!st) {
      return internalError("Migration " + std::to_string(m.number) + " (" + std::string(m.name) +
                           ") failed: " + st.error().message);
    }
    TRY(db.run("INSERT INTO schema_migrations (number, name, applied_at) VALUES (?1, ?2, ?3)",
               m.number, m.name, nowMs()));
    TRY(tx.commit());
  }
  return {};
}

}  // namespace notes
