/*
 * Keeps site-wide settings as key/value rows, where a missing row means nothing was chosen. The
 * named readers go through siteSetting and supply their own fallback.
 */
#include "auth/site_settings.h"

namespace notes {

Result<std::optional<std::string>> siteSetting(Db& db, const std::string& key) {
  auto st = db.query("SELECT value FROM site_settings WHERE key = ?1", key);
  if (st.next()) return std::optional<std::string>(st.text(0));
  // next() is false both for a missing row and for a failed query, so failed() has to be asked
  // before answering "not set".
  if (st.failed()) return st.error();
  return std::optional<std::string>();
}

Status setSiteSetting(Db& db, const std::string& key, const std::optional<std::string>& value) {
  if (!value) {
    TRY(db.run("DELETE FROM site_settings WHERE key = ?1", key));
    return {};
  }
  TRY(
      db.run("INSERT INTO site_settings (key, value) VALUES (?1, ?2) "
             "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
             key, *value));
  return {};
}

Result<std::string> registrationMode(App& app, Db& db) {
  TRY_ASSIGN(auto v, siteSetting(db, "registration"));
  return v.value_or(app.config.registration);
}

Result<std::string> siteName(Db& db) {
  TRY_ASSIGN(auto v, siteSetting(db, "site_name"));
  return v.value_or("");
}

}  // namespace notes
