/*
 * Tests the client against a real HTTP server on the loopback interface. Each test gets a new
 * fixture, and so its own server, routes and client; a test may stop the server without disturbing
 * the others.
 */
#include "gtk/curl_http_client.h"

#include <gtest/gtest.h>

#include "core/testing/loopback_http_server.h"

namespace pennory::gtk {
namespace {

using testing::LoopbackHttpServer;

class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A route holds the status, the body and, for a redirect, the target.
    server_.route("/manifest", {200, "{\"version\":\"1.0.0\"}", ""});
    server_.route("/moved", {302, "", "/manifest"});
    server_.route("/to-file", {302, "", "file:///etc/passwd"});
    server_.route("/big", {200, std::string(100000, 'x'), ""});
  }
  std::string body(const platform::HttpResponse& r) { return {r.body.begin(), r.body.end()}; }

  LoopbackHttpServer server_;
  CurlHttpClient client_;
};

TEST_F(CurlHttpClientTest, FetchesWithTheAcceptHeaderAndFollowsRedirects) {
  for (const char* path : {"/manifest", "/moved"}) {
    auto r = client_.get({server_.url(path), "application/octet-stream", 1 << 20});
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(body(*r), "{\"version\":\"1.0.0\"}");
  }
  // Three requests for two calls: /moved costs one for the redirect and one for its target, and
  // the Accept header is sent on both.
  EXPECT_EQ(server_.requests(),
            (std::vector<std::string>{"GET /manifest|application/octet-stream",
                                      "GET /moved|application/octet-stream",
                                      "GET /manifest|application/octet-stream"}));
}

// No route exists for /missing. The 404 is still an ok result, so callers must check the status
// themselves.
TEST_F(CurlHttpClientTest, AnswersErrorStatusesForTheCallerToJudge) {
  auto r = client_.get({server_.url("/missing"), "application/json", 1 << 20});
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r->status, 404);
}

TEST_F(CurlHttpClientTest, RefusesOtherSchemesAlsoAfterARedirect) {
  // The first and last addresses are refused outright; the middle one starts as http and is
  // refused only when the redirect leads to file.
  for (const std::string& u : {std::string("file:///etc/passwd"), server_.url("/to-file"),
                               std::string("ftp://127.0.0.1/x")}) {
    auto r = client_.get({u, "application/json", 1 << 20});
    EXPECT_FALSE(r.ok()) << u;
  }
}

TEST_F(CurlHttpClientTest, StopsAtTheSizeCap) {
  auto r = client_.get({server_.url("/big"), "application/octet-stream", 1000});
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().message.find("larger than 1000 bytes"), std::string::npos)
      << r.error().message;
  // The body is exactly 100000 bytes, so this pins the cap as inclusive.
  EXPECT_TRUE(client_.get({server_.url("/big"), "application/octet-stream", 100000}).ok());
}

TEST_F(CurlHttpClientTest, ConnectionRefusedAndCancelAreErrors) {
  // Built while the server still runs; after stop() the same address has no listener.
  const std::string url = server_.url("/manifest");
  server_.stop();
  EXPECT_FALSE(client_.get({url, "application/json", 1 << 20}).ok());
  CurlHttpClient cancelled;
  cancelled.cancel();
  EXPECT_FALSE(cancelled.get({url, "application/json", 1 << 20}).ok());
}

}  // namespace
}  // namespace pennory::gtk
