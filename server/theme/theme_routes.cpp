// Theme documents: the site theme (set by administrators, read by anyone,
// also before sign-in) and each user's personal theme in the preferences.
// The UI validates documents in full; the server keeps any JSON object up
// to the size limit.
#include "auth/site_settings.h"
#include "http/router.h"
#include "routes.h"

namespace notes {

namespace {

constexpr size_t kMaxThemeBytes = 16384;

// The document as stored, or null for "no theme".
Result<nlohmann::json> readTheme(RequestContext& ctx, bool allowNull) {
  if (ctx.req.body.size() > kMaxThemeBytes) {
    return tooLarge("A theme document can be at most 16 KB.");
  }
  std::string text = ctx.req.body;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return badRequest("invalid_json", "The request body is not valid JSON.");
  if (doc.is_null() && allowNull) return doc;
  if (!doc.is_object())
    return badRequest("invalid_theme", "A theme document must be a JSON object.");
  return doc;
}

nlohmann::json parseStored(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  return doc.is_object() ? doc : nlohmann::json(nullptr);
}

Result<Answer> siteTheme(RequestContext& ctx) {
  TRY_ASSIGN(auto stored, siteSetting(ctx.db, "site_theme"));
  return ok({{"site", parseStored(stored)}});
}

Result<Answer> putSiteTheme(RequestContext& ctx) {
  TRY_ASSIGN(auto doc, readTheme(ctx, false));
  TRY(setSiteSetting(ctx.db, "site_theme", doc.dump()));
  return ok(doc);
}

Result<Answer> deleteSiteTheme(RequestContext& ctx) {
  TRY(setSiteSetting(ctx.db, "site_theme", std::nullopt));
  return noContent();
}

Result<Answer> prefs(RequestContext& ctx) {
  auto st = ctx.db.query("SELECT theme FROM user_prefs WHERE user_id = ?1", ctx.userId());
  std::optional<std::string> theme;
  if (st.next()) theme = st.optText(0);
  if (st.failed()) return st.error();
  return ok({{"theme", parseStored(theme)}});
}

Result<Answer> putPrefsTheme(RequestContext& ctx) {
  TRY_ASSIGN(auto doc, readTheme(ctx, true));
  TRY(ctx.db.run(
      "INSERT INTO user_prefs (user_id, theme) VALUES (?1, ?2) ON CONFLICT (user_id) DO UPDATE SET "
      "theme = excluded.theme",
      ctx.userId(), doc.is_null() ? std::optional<std::string>() : std::optional(doc.dump())));
  return ok(doc);
}

}  // namespace

static void registerThemeRoutes(Router& router) {
  router.get("/theme", Access::Public, siteTheme);
  router.put("/theme/site", Access::Admin, putSiteTheme);
  router.del("/theme/site", Access::Admin, deleteSiteTheme);
  router.get("/prefs", Access::Read, prefs);
  router.put("/prefs/theme", Access::Write, putPrefsTheme);
}

const RouteRegistrar kRoutes{{"theme", registerThemeRoutes}};

}  // namespace notes
