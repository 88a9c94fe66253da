// GET /tags: the user's tags with the number of notes (outside the trash) using each.
#include "http/router.h"
#include "routes.h"

namespace notes {

namespace {

Result<Answer> listTags(RequestContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  auto st = ctx.db.query(
      "SELECT t.name, count(*) AS c FROM note_tags t JOIN notes n ON n.seq = t.note_seq "
      "WHERE t.user_id = ?1 AND n.status <> 'trash' GROUP BY t.name ORDER BY c DESC, t.name",
      ctx.userId());
  while (st.next()) out.push_back({{"name", st.text(0)}, {"count", st.i64(1)}});
  if (st.failed()) return st.error();
  return ok(out);
}

}  // namespace

static void registerTagRoutes(Router& router) { router.get("/tags", Access::Read, listTags); }

const RouteRegistrar kRoutes{{"tags", registerTagRoutes}};

}  // namespace notes
