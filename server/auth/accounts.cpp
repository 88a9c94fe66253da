/*
 * Checks sign-up input, inserts user rows and turns a user row into JSON. createUser() does not
 * run the two checks itself, so a caller applies them first, hashes the password and passes the
 * hash in NewUser. The id it returns is what userJson() takes to read the row back.
 */
#include "auth/accounts.h"

#include "auth/storage.h"
#include "core/clock.h"
#include "core/crypto.h"
#include "core/json_util.h"
#include "core/text.h"

namespace notes {

Status checkPassword(std::string_view password) {
  // Counted in code points, not bytes: six three-byte characters take 18 bytes and pass, five do
  // not.
  const size_t n = codePointCount(password);
  if (n < 6 || n > 128) {
    return badRequest("invalid_password", "Password must be 6–128 characters.");
  }
  return {};
}

Status checkEmail(std::string_view email) {
  if (!looksLikeEmail(email) || email.size() > 254) {
    return badRequest("invalid_email", "Invalid email address.");
  }
  return {};
}

Result<std::string> createUser(Db& db, const NewUser& user) {
  // An empty hash means hashing failed; stopping here keeps an account without a usable hash out
  // of the table.
  if (user.passwordHash.empty()) return internalError("Password hashing failed (out of memory?).");
  const std::string& hash = user.passwordHash;
  const std::string id = newId();
  const int64_t now = nowMs();
  auto rc = db.run(
      "INSERT INTO users (id, email, display_name, password_hash, role, status, "
      "email_verified_at, created_at) VALUES (?1, ?2, ?3, ?4, ?5, 'active', ?6, ?7)",
      id, user.email, user.displayName, hash, user.role,
      user.verified ? std::optional<int64_t>(now) : std::nullopt, now);
  if (!rc) {
    // A taken address shows up as a failed insert, so no SELECT is needed first; this relies on
    // the table's unique constraint.
    if (isUniqueViolation(db)) {
      return conflict("email_taken", "An account with this email already exists.");
    }
    return rc.error();
  }
  return id;
}

Result<nlohmann::json> userJson(App& app, Db& db, const std::string& userId, bool withAdminFields) {
  auto st = db.query(
      "SELECT id, email, display_name, role, status, email_verified_at, created_at, "
      "last_login_at, storage_quota_mb, files_quota_mb FROM users WHERE id = ?1",
      userId);
  if (!st.next()) {
    if (st.failed()) return st.error();
    return notFound();
  }
  nlohmann::json j = {
      {"id", st.text(0)},
      {"email", st.text(1)},
      {"display_name", st.text(2)},
      {"role", st.text(3)},
      {"status", st.text(4)},
      {"email_verified", !st.isNull(5)},
      {"email_verified_at", isoOrNull(st.optI64(5))},
      {"created_at", isoTime(st.i64(6))},
      {"last_login_at", isoOrNull(st.optI64(7))},
  };
  if (withAdminFields) {
    const auto imageQuota = st.optI64(8);
    const auto filesQuota = st.optI64(9);
    TRY_ASSIGN(auto images, storageUsage(app, db, userId, StorageKind::Images, imageQuota));
    TRY_ASSIGN(auto files, storageUsage(app, db, userId, StorageKind::Files, filesQuota));
    // True when the user's own row holds a quota, even one of 0, and false when the column is
    // NULL.
    images["custom"] = imageQuota.has_value();
    files["custom"] = filesQuota.has_value();
    j["storage"] = images;
    j["files_storage"] = files;
  }
  return j;
}

}  // namespace notes
