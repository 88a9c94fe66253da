/*
 * Runs fetchUrl against a real HTTP server on loopback and checks bodies, headers and failure
 * kinds. The server starts once for the suite, on its own thread, and its routes produce
 * redirects, an error page, and large bodies with and without a length. Tests build requests with
 * the fixture's helper, which admits loopback, or by hand where the rule itself is tested. They
 * change nothing on the server, so their order doesn't matter.
 */
#include "fetch/safe_fetcher.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace notes::fetch {
namespace {

// A loopback web server with the answers the fetcher must cope with.
class FetcherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // The client is initialised before the server thread and any fetch, as libcurl's global setup
    // requires.
    ASSERT_TRUE(startHttpClient(&error)) << error;
    server_ = new httplib::Server();
    auto& s = *server_;
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Disposition", "attachment; filename=\"hi.txt\"");
      res.set_content("hello world", "text/plain; charset=utf-8");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("error page", "text/html");
    });
    // The target comes from the query, so each test chooses where the redirect leads without a
    // route of its own.
    s.Get(R"(/redirect)", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", req.get_param_value("to"));
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1 << 20, 'x'), "application/octet-stream");
    });
    // Chunked, without a length: the cap must hold while bytes arrive.
    s.Get("/stream", [](const httplib::Request& req, httplib::Response& res) {
      int delayMs = req.has_param("delay") ? std::stoi(req.get_param_value("delay")) : 0;
      res.set_chunked_content_provider(
          "application/octet-stream", [delayMs](size_t offset, httplib::DataSink& sink) {
            // The offset counts bytes already sent, so the stream ends after 8 MiB, or 128 chunks
            // of 64 KiB.
            if (offset >= (8u << 20)) {
              sink.done();
              return true;
            }
            if (delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            std::string chunk(64 * 1024, 'y');
            return sink.write(chunk.data(), chunk.size());
          });
    });
    // Binding to a free port happens before the thread starts, so port_ is known and no fixed port
    // can clash with another process.
    port_ = s.bind_to_any_port("127.0.0.1");
    thread_ = new std::thread([] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  static void TearDownTestSuite() {
    // The order matters: stop makes the listening call return, join waits for the thread to finish
    // with the server, and only then can both be deleted.
    server_->stop();
    thread_->join();
    delete thread_;
    delete server_;
  }
  static std::string url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  static FetchRequest request(const std::string& path) {
    FetchRequest r;
    r.url = url(path);
    // Needed for every request to this server, as the default rule would refuse 127.0.0.1.
    r.rule = AddressRule::kAllowLoopback;
    r.timeout = std::chrono::seconds(20);
    return r;
  }
  static inline httplib::Server* server_ = nullptr;
  static inline std::thread* thread_ = nullptr;
  static inline int port_ = 0;
};

TEST_F(FetcherTest, FetchesBodyAndHeadersThroughRedirects) {
  std::string body;
  auto r = request("/redirect?to=/hello");
  r.on_data = [&](std::string_view chunk) {
    body += chunk;
    return true;
  };
  auto result = fetchUrl(r);
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(body, "hello world");  // the redirect's own body is not part of it
  EXPECT_EQ(result.status, 200);
  // The address reported is that of the last hop, not the one requested.
  EXPECT_EQ(result.final_url, url("/hello"));
  EXPECT_EQ(result.content_type, "text/plain; charset=utf-8");
  EXPECT_EQ(result.content_disposition, "attachment; filename=\"hi.txt\"");
}

TEST_F(FetcherTest, RefusedDestinationsAreBlockedAtEveryHop) {
  struct Case {
    const char* what;
    // A std::string, because several addresses are built at run time from the server's port.
    std::string url;
    AddressRule rule;
    FetchFailure failure;
  };
  // Rows with kAllowLoopback show that the test mode opens nothing beyond loopback. In the
  // redirect rows the first hop reaches the local server, so the refusal has to come from the
  // check on the second. The file target fails earlier, when the address is parsed, hence
  // kInvalidUrl.
  const Case cases[] = {
      {"loopback in public mode", url("/hello"), AddressRule::kPublicOnly, FetchFailure::kBlocked},
      {"localhost by name", "http://localhost:" + std::to_string(port_) + "/hello",
       AddressRule::kPublicOnly, FetchFailure::kBlocked},
      {"IPv6 loopback", "http://[::1]:" + std::to_string(port_) + "/", AddressRule::kPublicOnly,
       FetchFailure::kBlocked},
      {"mapped loopback", "http://[::ffff:127.0.0.1]:" + std::to_string(port_) + "/",
       AddressRule::kPublicOnly, FetchFailure::kBlocked},
      {"private network", "http://10.0.0.1/", AddressRule::kAllowLoopback, FetchFailure::kBlocked},
      {"metadata address", "http://169.254.169.254/latest/", AddressRule::kAllowLoopback,
       FetchFailure::kBlocked},
      {"redirect to private", url("/redirect?to=http://10.0.0.1/x"), AddressRule::kAllowLoopback,
       FetchFailure::kBlocked},
      {"redirect to metadata", url("/redirect?to=http://169.254.169.254/"),
       AddressRule::kAllowLoopback, FetchFailure::kBlocked},
      {"redirect to IPv6 unique-local", url("/redirect?to=http://[fd00::1]/"),
       AddressRule::kAllowLoopback, FetchFailure::kBlocked},
      {"redirect to a file", url("/redirect?to=file:///etc/passwd"), AddressRule::kAllowLoopback,
       FetchFailure::kInvalidUrl},
      {"not http", "gopher://example.com/", AddressRule::kAllowLoopback, FetchFailure::kInvalidUrl},
  };
  for (const auto& c : cases) {
    FetchRequest r;
    r.url = c.url;
    r.rule = c.rule;
    r.timeout = std::chrono::seconds(10);
    bool gotData = false;
    // The assignment records the call and also returns true, so a chunk that did arrive would be
    // accepted and not turn into kSinkFailed.
    r.on_data = [&](std::string_view) { return gotData = true; };
    auto result = fetchUrl(r);
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(*result.failure, c.failure) << c.what << ": " << result.message;
    EXPECT_FALSE(gotData) << c.what;
  }
}

TEST_F(FetcherTest, RedirectLoopsEnd) {
  // The target decodes to "/redirect?to=/hello", so reaching the greeting takes two redirects.
  // With a limit of one, the first is followed and the second ends the fetch.
  auto r = request("/redirect?to=/redirect%3Fto%3D/hello");
  r.max_redirects = 1;
  auto result = fetchUrl(r);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, FetchFailure::kTooManyRedirects);
}

TEST_F(FetcherTest, SizeCapHoldsWithAndWithoutALength) {
  // The first path announces 1048576 bytes, so the length alone can stop it. The second announces
  // none, which leaves only the count of arriving bytes.
  for (const char* path : {"/big", "/stream"}) {
    auto r = request(path);
    r.max_bytes = 100'000;
    std::uint64_t stored = 0;
    r.on_data = [&](std::string_view chunk) {
      stored += chunk.size();
      return true;
    };
    auto result = fetchUrl(r);
    ASSERT_FALSE(result.ok()) << path;
    EXPECT_EQ(*result.failure, FetchFailure::kTooLarge) << path;
    // The cap also holds for what the sink was given, not just for the reported failure.
    EXPECT_LE(stored, 100'000u) << path;
  }
}

TEST_F(FetcherTest, ErrorStatusKeepsItsBodyOut) {
  bool gotData = false;
  auto r = request("/missing");
  r.on_data = [&](std::string_view) { return gotData = true; };
  auto result = fetchUrl(r);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, FetchFailure::kHttpStatus);
  EXPECT_EQ(result.status, 404);
  // The 404 page has a body, yet the sink must not see it, or a caller would store the error text
  // as content.
  EXPECT_FALSE(gotData);
}

TEST_F(FetcherTest, ProgressCancelAndTimeout) {
  std::atomic<bool> cancel{false};
  // The delay stretches the 8 MiB over at least 640 ms, leaving time to cancel midway.
  auto r = request("/stream?delay=5");
  r.cancelled = &cancel;
  std::uint64_t lastProgress = 0;
  r.on_progress = [&](std::uint64_t received, std::uint64_t) {
    lastProgress = received;
    // The flag is raised after four chunks, from inside the progress callback, and takes effect
    // when libcurl next reports progress.
    if (received >= 256 * 1024) cancel = true;  // as if the user deleted the importing file
  };
  auto cancelled = fetchUrl(r);
  ASSERT_FALSE(cancelled.ok());
  EXPECT_EQ(*cancelled.failure, FetchFailure::kCancelled);
  EXPECT_GT(lastProgress, 0u);

  // At 200 ms a chunk the full stream would take over 25 seconds. Data keeps flowing, so it is the
  // total time limit that ends it, not the stall limit.
  auto slow = request("/stream?delay=200");
  slow.timeout = std::chrono::milliseconds(500);
  auto timedOut = fetchUrl(slow);
  ASSERT_FALSE(timedOut.ok());
  EXPECT_EQ(*timedOut.failure, FetchFailure::kTimeout);

  auto refused = request("/hello");
  refused.on_data = [](std::string_view) { return false; };  // disk full
  // The first chunk is refused, and that must be reported as a sink failure although the server
  // answered 200.
  EXPECT_EQ(*fetchUrl(refused).failure, FetchFailure::kSinkFailed);
}

}  // namespace
}  // namespace notes::fetch
