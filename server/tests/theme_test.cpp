// The site theme and personal themes.
#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

class ThemeTest : public ApiTest {};

TEST_F(ThemeTest, SiteThemeIsSetByAdministratorsAndReadByAnyone) {
  const std::string admin = server().newUserToken("a@example.com", true);
  const std::string member = server().newUserToken("m@example.com");
  // Read without a token, and before anything is set: the key is present and null.
  EXPECT_EQ(server().get("/theme").json, json({{"site", nullptr}}));
  const json doc = {{"schema", 1}, {"id", "site"}, {"name", "站点"}, {"base", "paper"}};
  EXPECT_EQ(server().put("/theme/site", doc, member).status, 403);
  Reply put = server().put("/theme/site", doc, admin);
  ASSERT_EQ(put.status, 200) << put.body;
  EXPECT_EQ(put.json, doc);
  EXPECT_EQ(server().get("/theme").json["site"], doc);

  // The padding alone is 16400 bytes, over the limit of 16384, and send() passes the text on as it
  // is.
  Reply big =
      server().send("PUT", "/theme/site",
                    json{{"name", "x"}, {"padding", std::string(16400, 'x')}}.dump(), admin);
  EXPECT_EQ(big.status, 413);
  // Valid JSON, but an array: only an object, whatever its fields, is taken as a theme.
  EXPECT_EQ(server().send("PUT", "/theme/site", "[1,2]", admin).status, 400);
  EXPECT_EQ(server().send("PUT", "/theme/site", "{not json", admin).code(), "invalid_json");

  EXPECT_EQ(server().del("/theme/site", member).status, 403);
  EXPECT_EQ(server().del("/theme/site", admin).status, 204);
  EXPECT_EQ(server().get("/theme").json["site"], nullptr);
}

TEST_F(ThemeTest, PersonalThemeCanBeSetAndRemoved) {
  const std::string token = server().newUserToken("p@example.com");
  EXPECT_EQ(server().get("/prefs", token).json, json({{"theme", nullptr}}));
  const json doc = {{"schema", 1}, {"base", "soft"}};
  EXPECT_EQ(server().put("/prefs/theme", doc, token).json, doc);
  EXPECT_EQ(server().get("/prefs", token).json["theme"], doc);
  // A JSON null is how a personal theme is removed. The site theme refuses null and has a DELETE
  // route for this instead.
  Reply cleared = server().send("PUT", "/prefs/theme", "null", token);
  EXPECT_EQ(cleared.status, 200);
  // The answer echoes what was stored, here null, with status 200 and not 204.
  EXPECT_EQ(cleared.json, nullptr);
  EXPECT_EQ(server().get("/prefs", token).json["theme"], nullptr);
}

}  // namespace
}  // namespace notes::test
