/*
 * Brings up a server, adds an administrator through its command line, signs in over HTTP and
 * expects the process to stop with code 0.
 */
#include <gtest/gtest.h>

#include "tests/harness.h"

namespace notes::test {
namespace {

TEST(ServerStart, AnswersAndSignsInAUserCreatedOnTheCommandLine) {
  TestServer server;
  ASSERT_TRUE(server.running());
  EXPECT_EQ(server.get("/health").status, 200);
  ASSERT_EQ(server.addUser("admin@example.com", "secret-1", true, "Admin"), 0);
  // Typed with capitals and a trailing space, the address must still match the stored one.
  Reply r = server.post("/auth/login", {{"email", "Admin@Example.com "}, {"password", "secret-1"}});
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_FALSE(r.json.value("token", "").empty());
  EXPECT_EQ(r.json["scopes"], nlohmann::json({"read", "write", "usage", "admin"}));
  EXPECT_EQ(r.json["user"]["email"], "admin@example.com");
  EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace notes::test
