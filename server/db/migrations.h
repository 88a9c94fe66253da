#pragma once
// Schema migrations: numbered SQL files under db/migrations/ are compiled
// into the binary and applied once each, in number order, inside one
// transaction per file; applied numbers are kept in schema_migrations.

#include <string_view>
#include <vector>

#include "db/db.h"

namespace notes {

struct Migration {
  int number;
  std::string_view name;
  std::string_view sql;
};

// Generated at build time from db/migrations/NNNN_name.sql.
const std::vector<Migration>& embeddedMigrations();

Status applyMigrations(Db& db);

}  // namespace notes
