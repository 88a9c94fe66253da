/*
 * Picks the server's data folder and opens the database in it. The folder has to exist before the
 * file can be opened, and migrations run before the handle is given out.
 */
#include "cli/data_dir.h"

#include <cstdlib>
#include <filesystem>

#include "db/migrations.h"

namespace notes {

std::string defaultDataDir() {
  // An empty XDG_DATA_HOME counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/pennory-server";
  }
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/pennory-server";
}

Result<std::unique_ptr<Db>> openDataDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return internalError("Cannot create the data folder " + dir + ": " + ec.message());
  // Reached for an existing folder too, since create_directories reports no error for one.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  TRY_ASSIGN(auto db, Db::open(dir + "/notes.db"));
  TRY(applyMigrations(*db));
  return db;
}

}  // namespace notes
