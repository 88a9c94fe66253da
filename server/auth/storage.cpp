/*
 * Works out a user's storage limit and reports it beside what the user occupies. Limits are stored
 * in megabytes and answered in bytes, and the usage comes from a counter hook picked by the same
 * kind as the limit.
 */
#include "auth/storage.h"

namespace notes {

Result<int64_t> quotaBytes(App& app, Db& db, const std::string& userId, StorageKind kind) {
  auto st =
      db.query(kind == StorageKind::Images ? "SELECT storage_quota_mb FROM users WHERE id = ?1"
                                           : "SELECT files_quota_mb FROM users WHERE id = ?1",
               userId);
  if (!st.next()) {
    if (st.failed()) return st.error();
    return notFound();
  }
  const int64_t fallback =
      kind == StorageKind::Images ? app.config.defaultImageQuotaMb : app.config.defaultFilesQuotaMb;
  // A NULL column means the user has no limit of their own, so the configured default applies. A
  // value of 5 gives 5 * 1024 * 1024 = 5242880 bytes.
  return st.optI64(0).value_or(fallback) * 1024 * 1024;
}

Result<nlohmann::json> storageUsage(App& app, Db& db, const std::string& userId, StorageKind kind,
                                    std::optional<int64_t> quotaMb) {
  int64_t quota = 0;
  if (quotaMb) {
    quota = *quotaMb * 1024 * 1024;
  } else {
    TRY_ASSIGN(quota, quotaBytes(app, db, userId, kind));
  }
  const StorageCounter& counter =
      kind == StorageKind::Images ? app.hooks.imageStorage : app.hooks.fileStorage;
  StorageTotals totals = counter ? counter(db, userId) : StorageTotals{};
  return nlohmann::json{
      {"used_bytes", totals.usedBytes}, {"quota_bytes", quota}, {"count", totals.count}};
}

}  // namespace notes
