// Administration: invites, user accounts and site settings. Every route
// needs a signed-in administrator (Access::Admin).
#include "auth/accounts.h"
#include "auth/invites.h"
#include "auth/sessions.h"
#include "auth/site_settings.h"
#include "core/clock.h"
#include "core/crypto.h"
#include "core/json_util.h"
#include "core/text.h"
#include "http/router.h"
#include "routes.h"

namespace notes {

namespace {

// Counted in MB like the quota fields: 16384 * 1024 = 16777216.
constexpr int64_t kMaxQuotaMb = 16384LL * 1024;  // 16 TiB

// Collects the ids first and builds the JSON afterwards, so the inner block has closed its
// statement before inviteJson uses the same database. One invite that fails to load fails the
// whole list.
Result<Answer> listInvites(RequestContext& ctx) {
  std::vector<std::string> ids;
  {
    // rowid settles the order of invites created in the same millisecond, newest first.
    auto st = ctx.db.query("SELECT id FROM invites ORDER BY created_at DESC, rowid DESC");
    while (st.next()) ids.push_back(st.text(0));
    // next() returns false at the end of the rows and on an error alike, so a broken read would
    // pass for a short list without this check.
    if (st.failed()) return st.error();
  }
  nlohmann::json out = nlohmann::json::array();
  for (const auto& id : ids) {
    TRY_ASSIGN(auto j, inviteJson(ctx.app, ctx.db, id));
    out.push_back(std::move(j));
  }
  return ok(out);
}

Result<Answer> createInvite(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto maxUses, optionalInteger(body, "max_uses"));
  TRY_ASSIGN(auto days, optionalInteger(body, "expires_in_days"));
  TRY_ASSIGN(auto noteIn, optionalString(body, "note"));
  // Without these fields an invite is good for one use and seven days.
  const int64_t uses = maxUses.value_or(1), validDays = days.value_or(7);
  if (uses < 1 || uses > 100) return badRequest("invalid_request", "`max_uses` must be 1 to 100.");
  if (validDays < 1 || validDays > 90) {
    return badRequest("invalid_request", "`expires_in_days` must be 1 to 90.");
  }
  // Trimmed before the length check, so surrounding spaces don't count. The limit is in code
  // points, not bytes: 60 Chinese characters pass although they take 180 bytes.
  const std::string note = trim(noteIn.value_or(""));
  if (codePointCount(note) > 60)
    return badRequest("invalid_request", "The note can have at most 60 characters.");
  // The id is chosen once, outside the loop, while newCode(12) runs again on each attempt. The id
  // must stay the same because the invite is read back by it below.
  const std::string id = newId();
  const int64_t now = nowMs();
  // Codes are random; a clash is astronomically rare but simply retried.
  for (int attempt = 0;; ++attempt) {
    // The expiry is in milliseconds: 7 days add 7 * 86400000 = 604800000 to now.
    auto rc = ctx.db.run(
        "INSERT INTO invites (id, code, note, max_uses, expires_at, created_at, created_by) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        id, newCode(12), note, uses, now + validDays * 86'400'000, now, ctx.userId());
    if (rc) break;
    // Only a uniqueness clash is retried; other errors return at once. Attempts 0 to 5 may loop
    // again and attempt 6 gives up, so there are at most seven inserts.
    if (!isUniqueViolation(ctx.db) || attempt > 5) return rc.error();
  }
  TRY_ASSIGN(auto j, inviteJson(ctx.app, ctx.db, id));
  return created(j);
}

// coalesce keeps the time of the first revocation. Revoking again still matches the row, so it
// succeeds as well, and only an unknown id gives the not-found answer.
Result<Answer> revokeInvite(RequestContext& ctx) {
  TRY_ASSIGN(auto changed,
             ctx.db.run("UPDATE invites SET revoked_at = coalesce(revoked_at, ?1) WHERE id = ?2",
                        nowMs(), ctx.param("id")));
  if (changed == 0) return notFound("This invite doesn't exist.");
  return noContent();
}

// Works like listInvites, but oldest first.
Result<Answer> listUsers(RequestContext& ctx) {
  std::vector<std::string> ids;
  {
    auto st = ctx.db.query("SELECT id FROM users ORDER BY created_at, rowid");
    while (st.next()) ids.push_back(st.text(0));
    if (st.failed()) return st.error();
  }
  nlohmann::json out = nlohmann::json::array();
  for (const auto& id : ids) {
    TRY_ASSIGN(auto j, userJson(ctx.app, ctx.db, id, true));
    out.push_back(std::move(j));
  }
  return ok(out);
}

// Counts the active administrators besides the given user. A count query returns a row even when
// nothing matches, so a missing row here can only be an error.
Result<int64_t> otherActiveAdmins(Db& db, const std::string& userId) {
  auto st = db.query(
      "SELECT count(*) FROM users WHERE role = 'admin' AND status = 'active' AND id <> ?1", userId);
  if (!st.next()) return st.error();
  return st.i64(0);
}

// Changes one field of one account. The current state is read, checked and updated within one
// transaction, and a refused request returns before the commit. The answer is built from the row
// as it stands after the change.
Result<Answer> patchUser(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  static const char* const kFields[] = {"role", "status", "email_verified", "storage_quota_mb",
                                        "files_quota_mb"};
  int given = 0;
  for (const char* f : kFields) given += body.contains(f) ? 1 : 0;
  // Both conditions are needed: a body with role and an unknown key has given == 1 but size 2, and
  // is refused for the second reason.
  if (given != 1 || body.size() != 1) {
    return badRequest("invalid_request",
                      "Send exactly one of role, status, email_verified, storage_quota_mb or "
                      "files_quota_mb.");
  }
  const std::string id = ctx.param("id");
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  std::string role, status;
  {
    auto st = ctx.db.query("SELECT role, status FROM users WHERE id = ?1", id);
    if (!st.next()) {
      if (st.failed()) return st.error();
      return notFound("This user doesn't exist.");
    }
    role = st.text(0);
    status = st.text(1);
  }
  if (body.contains("role")) {
    TRY_ASSIGN(auto newRole, optionalString(body, "role"));
    // An empty optional differs from both words, so a missing value is refused here too. The code
    // below relies on that when it dereferences newRole.
    if (newRole != "admin" && newRole != "member") {
      return badRequest("invalid_request", "`role` must be admin or member.");
    }
    // Only demoting an active administrator can lower the number of active ones. With A and B as
    // administrators, demoting B finds one other and passes; demoting A afterwards finds none and
    // is refused.
    if (*newRole == "member" && role == "admin" && status == "active") {
      TRY_ASSIGN(auto others, otherActiveAdmins(ctx.db, id));
      if (others == 0) return conflict("last_admin", "At least one administrator is required.");
    }
    // Keeps disabled accounts from being given the administrator role. Enabling and promoting
    // therefore take two requests, in that order.
    if (*newRole == "admin" && status != "active") {
      return conflict("account_disabled", "Enable this account before making it an administrator.");
    }
    TRY(ctx.db.run("UPDATE users SET role = ?1 WHERE id = ?2", *newRole, id));
  } else if (body.contains("status")) {
    TRY_ASSIGN(auto newStatus, optionalString(body, "status"));
    if (newStatus != "active" && newStatus != "disabled") {
      return badRequest("invalid_request", "`status` must be active or disabled.");
    }
    if (*newStatus == "disabled") {
      // Checked before the administrator count, so it holds however many other administrators
      // there are.
      if (id == ctx.userId()) {
        return badRequest("cannot_disable_self", "You can't disable your own account.");
      }
      if (role == "admin" && status == "active") {
        TRY_ASSIGN(auto others, otherActiveAdmins(ctx.db, id));
        if (others == 0) return conflict("last_admin", "At least one administrator is required.");
      }
      // A disabled account is signed out everywhere at once.
      TRY(endOtherSessions(ctx.app, ctx.db, id, ""));
    }
    TRY(ctx.db.run("UPDATE users SET status = ?1 WHERE id = ?2", *newStatus, id));
  } else if (body.contains("email_verified")) {
    // The comparison is typed: the string "true" and the number 1 are refused along with false.
    // Verification can't be taken back here, and the coalesce below keeps the first time it was
    // granted.
    if (body["email_verified"] != true) {
      return badRequest("invalid_request", "`email_verified` can only be set to true.");
    }
    TRY(ctx.db.run(
        "UPDATE users SET email_verified_at = coalesce(email_verified_at, ?1) WHERE id = ?2",
        nowMs(), id));
  } else {
    // The check for exactly one known field leaves only the two quota fields for this branch.
    const char* field = body.contains("storage_quota_mb") ? "storage_quota_mb" : "files_quota_mb";
    TRY_ASSIGN(auto mb, optionalInteger(body, field));
    // null arrives as an empty optional, skips the range check and is handed to the update as it
    // is.
    if (mb && (*mb < 1 || *mb > kMaxQuotaMb)) {
      return badRequest("invalid_request", std::string("`") + field + "` must be 1 to " +
                                               std::to_string(kMaxQuotaMb) + " MB, or null.");
    }
    // The column can't be a bound parameter, so one of two fixed statements is picked by the first
    // letter of the field. A further quota field would need its own case here.
    TRY(ctx.db.run(
        std::string_view(field[0] == 's' ? "UPDATE users SET storage_quota_mb = ?1 WHERE id = ?2"
                                         : "UPDATE users SET files_quota_mb = ?1 WHERE id = ?2"),
        mb, id));
  }
  // The commit has to come before the cache is invalidated. The other way round, a request in
  // between could fill the cache again with the old role or status.
  TRY(tx.commit());
  // Roles and account states decide what existing tokens may do.
  invalidateAuthCache(ctx.app);
  TRY_ASSIGN(auto j, userJson(ctx.app, ctx.db, id, true));
  return ok(j);
}

// Shared by getSettings and putSettings, so both answer in the same shape.
Result<nlohmann::json> settingsJson(RequestContext& ctx) {
  TRY_ASSIGN(auto mode, registrationMode(ctx.app, ctx.db));
  TRY_ASSIGN(auto name, siteName(ctx.db));
  return nlohmann::json{{"registration", mode}, {"site_name", name}};
}

Result<Answer> getSettings(RequestContext& ctx) {
  TRY_ASSIGN(auto j, settingsJson(ctx));
  return ok(j);
}

// Unknown keys and both values are checked before the first write, so a request refused for its
// content changes nothing. An empty optional skips its check and its write, which lets a client
// send just one setting.
Result<Answer> putSettings(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  if (body.empty()) return badRequest("invalid_request", "Send registration or site_name.");
  for (auto it = body.begin(); it != body.end(); ++it) {
    if (it.key() != "registration" && it.key() != "site_name") {
      return badRequest("invalid_request", "Unknown setting `" + it.key() + "`.");
    }
  }
  TRY_ASSIGN(auto mode, optionalString(body, "registration"));
  TRY_ASSIGN(auto name, optionalString(body, "site_name"));
  if (mode && *mode != "open" && *mode != "invite" && *mode != "closed") {
    return badRequest("invalid_request", "`registration` must be open, invite or closed.");
  }
  if (name) {
    *name = trim(*name);
    // Measured on the trimmed name, which is also what gets stored.
    if (codePointCount(*name) > 40) {
      return badRequest("invalid_request", "The site name can have at most 40 characters.");
    }
  }
  if (mode) TRY(setSiteSetting(ctx.db, "registration", mode));
  if (name) TRY(setSiteSetting(ctx.db, "site_name", name));
  TRY_ASSIGN(auto j, settingsJson(ctx));
  return ok(j);
}

}  // namespace

// Access::Admin is given for each route separately. The handlers don't check the role themselves,
// so a new route needs it here too.
static void registerAdminRoutes(Router& router) {
  router.get("/admin/invites", Access::Admin, listInvites);
  router.post("/admin/invites", Access::Admin, createInvite);
  router.del("/admin/invites/:id", Access::Admin, revokeInvite);
  router.get("/admin/users", Access::Admin, listUsers);
  router.patch("/admin/users/:id", Access::Admin, patchUser);
  router.get("/admin/settings", Access::Admin, getSettings);
  router.put("/admin/settings", Access::Admin, putSettings);
}

// Nothing in this file calls registerAdminRoutes directly; it is handed over through this object,
// under the name admin, when the program's static objects are constructed.
const RouteRegistrar kRoutes{{"admin", registerAdminRoutes}};

}  // namespace notes
