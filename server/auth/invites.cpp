/*
 * Spends invite codes and reports on them. useInvite() finds a usable invite, raises its counter
 * and logs the e-mail in invite_uses; inviteJson() reads both tables back and works out the
 * status, which is not stored.
 */
#include "auth/invites.h"

#include "core/clock.h"
#include "core/json_util.h"

namespace notes {

Result<std::string> useInvite(Db& db, const std::string& code, const std::string& email) {
  const int64_t now = nowMs();
  // Declared outside the block so that the query object is gone before the writes below run.
  std::string id;
  {
    auto st = db.query(
        "SELECT id FROM invites WHERE code = ?1 AND revoked_at IS NULL AND used_count < max_uses "
        "AND expires_at > ?2",
        code, now);
    if (!st.next()) {
      if (st.failed()) return st.error();
      return badRequest("invalid_invite", "This invite code is invalid, used up, or expired.");
    }
    id = st.text(0);
  }
  // The limit is not tested again here, so the SELECT and both writes must share the caller's
  // transaction; otherwise two sign-ups could take the last use.
  TRY(db.run("UPDATE invites SET used_count = used_count + 1 WHERE id = ?1", id));
  TRY(db.run("INSERT INTO invite_uses (invite_id, email, at) VALUES (?1, ?2, ?3)", id, email, now));
  return id;
}

Result<nlohmann::json> inviteJson(App& app, Db& db, const std::string& inviteId) {
  auto st = db.query(
      "SELECT id, code, note, max_uses, used_count, expires_at, created_at, revoked_at "
      "FROM invites WHERE id = ?1",
      inviteId);
  if (!st.next()) {
    if (st.failed()) return st.error();
    return notFound("This invite doesn't exist.");
  }
  const int64_t now = nowMs();
  const int64_t maxUses = st.i64(3), used = st.i64(4), expires = st.i64(5);
  const auto revoked = st.optI64(7);
  // The first match wins: an invite used 3 of 3 times that has also expired shows "used_up".
  const char* status = revoked           ? "revoked"
                       : used >= maxUses ? "used_up"
                       : expires <= now  ? "expired"
                                         : "active";
  const std::string code = st.text(1);
  nlohmann::json j = {
      {"id", st.text(0)},
      {"code", code},
      {"note", st.text(2)},
      {"max_uses", maxUses},
      {"used_count", used},
      {"expires_at", isoTime(expires)},
      {"created_at", isoTime(st.i64(6))},
      {"revoked_at", isoOrNull(revoked)},
      {"status", status},
      {"invite_url", app.config.publicUrl + "/#/register?invite=" + code},
  };
  // Starts as an array so that an unused invite gives [] rather than null.
  nlohmann::json usedBy = nlohmann::json::array();
  auto uses =
      db.query("SELECT email, at FROM invite_uses WHERE invite_id = ?1 ORDER BY at", inviteId);
  while (uses.next()) usedBy.push_back({{"email", uses.text(0)}, {"at", isoTime(uses.i64(1))}});
  // The loop ends the same way on an error as on the last row, so a partial list is ruled out
  // here.
  if (uses.failed()) return uses.error();
  j["used_by"] = std::move(usedBy);
  return j;
}

}  // namespace notes
