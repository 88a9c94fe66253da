// The HTTP transport under load and against hostile clients: connections
// that idle, stall or drip never keep others waiting, bodies are refused at
// their route's limit while they are read, and ranges cannot multiply an
// answer.
#include <atomic>
#include <memory>
#include <thread>

#include "tests/api_fixture.h"
#include "tests/media_client.h"
#include "tests/raw_socket.h"

namespace notes::test {
namespace {

using namespace std::chrono_literals;

class TransportTest : public ApiTest {
 protected:
  // The connections are opened but nothing is sent on them. One that fails to connect is reported
  // and still kept, so the list has the requested length.
  std::vector<std::unique_ptr<RawSocket>> openSockets(int count) {
    std::vector<std::unique_ptr<RawSocket>> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(std::make_unique<RawSocket>(server().port()));
      EXPECT_TRUE(out.back()->connected());
    }
    return out;
  }
};

// A complete request. HTTP/1.1 keeps the connection open by default, so tests can send it
// repeatedly on one socket.
const std::string kHealthRequest = "GET /api/v1/health HTTP/1.1\r\nHost: t\r\n\r\n";
const std::string kWrongLogin = R"({"email":"no@example.com","password":"x1"})";
// Ends after the Content-Length line without the blank line that closes a head, so a test can add
// more fields before sending it.
const std::string kLoginHead =
    "POST /api/v1/auth/login HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\n"
    "Content-Length: " +
    std::to_string(kWrongLogin.size()) + "\r\n";

TEST_F(TransportTest, IdleStalledAndDrippingClientsDoNotKeepAFreshClientWaiting) {
  const std::string token = server().newUserToken("fresh@example.com");
  constexpr int kEach = 40;  // more than a worker pool's worth of each kind
  auto idle = openSockets(kEach);
  auto partial = openSockets(kEach);
  // Stops in the middle of a field name; the ": 1" sent near the end of the test completes it as
  // "X-Wait: 1".
  for (auto& s : partial) s->send("GET /api/v1/health HTTP/1.1\r\nHost: t\r\nX-Wait");
  auto bodiless = openSockets(kEach);
  const std::string note = R"({"title":"held"})";
  for (auto& s : bodiless) {
    // The head is complete and promises 16 bytes of body, which are held back until the fresh
    // client is done.
    s->send("POST /api/v1/notes HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " + token +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(note.size()) +
            "\r\n\r\n");
  }
  auto dripping = openSockets(kEach);
  // Written by the test's thread while the dripper reads it, hence atomic.
  std::atomic<bool> done{false};
  std::thread dripper([&] {
    const std::string head = "GET /api/v1/health HTTP/1.1\r\nHost: t\r\nX-Slow: ";
    // One byte goes to every socket per round. After the 46 bytes of the head, each further 'z'
    // only lengthens the X-Slow value, so the head never ends. 200 rounds of 20 ms keep this up
    // for at least 4 s.
    for (size_t i = 0; !done && i < 200; ++i) {
      for (auto& s : dripping) s->send(std::string(1, i < head.size() ? head[i] : 'z'));
      std::this_thread::sleep_for(20ms);
    }
  });

  // Each request of a fresh client is answered while all of them hang on.
  auto cli = server().client();
  // A fresh client kept waiting fails here after 5 s and does not hang the test.
  cli.set_connection_timeout(5);
  cli.set_read_timeout(5);
  for (int i = 0; i < 5; ++i) {
    auto health = cli.Get("/api/v1/health");
    ASSERT_TRUE(health) << "request " << i;
    EXPECT_EQ(health->status, 200);
    auto notes = cli.Get("/api/v1/notes", authHeaders(token));
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->status, 200);
  }
  // Ends the dripping early; without it the join would wait for all 200 rounds.
  done = true;
  dripper.join();

  // The held requests are still served once their senders go on.
  for (auto& s : bodiless) s->send(note);
  for (auto& s : bodiless) EXPECT_EQ(statusOf(s->readAnswer(5s)), 201);
  for (auto& s : partial) s->send(": 1\r\n\r\n");
  for (auto& s : partial) EXPECT_EQ(statusOf(s->readAnswer(5s)), 200);
  for (auto& s : idle) s->send(kHealthRequest);
  for (auto& s : idle) EXPECT_EQ(statusOf(s->readAnswer(5s)), 200);
}

TEST_F(TransportTest, ManyKeepAliveConnectionsAreEachServedAgainAndAgain) {
  auto sockets = openSockets(200);
  for (int round = 0; round < 3; ++round) {
    // Every request is sent before the first answer is read, so up to 200 are pending at once, and
    // each round reuses the same connections.
    for (auto& s : sockets) ASSERT_TRUE(s->send(kHealthRequest)) << "round " << round;
    int served = 0;
    // The comparison adds 1 for a 200 and 0 for anything else, so one failure does not hide how
    // many were served.
    for (auto& s : sockets) served += statusOf(s->readAnswer(10s)) == 200;
    EXPECT_EQ(served, 200) << "round " << round;
  }
}

TEST_F(TransportTest, OversizedBodiesAreRefusedBeforeTheyAreReadWhole) {
  const std::string token = server().newUserToken("big@example.com");
  // The chunked cases never say how long the body is, so the limit has to act while reading. The
  // announced one names 400 MiB up front, which the head alone is enough to refuse.
  struct Case {
    const char* name;
    std::string head;
    bool chunked;
  } cases[] = {
      {"chunked sign-in",
       "POST /api/v1/auth/login HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\n"
       "Transfer-Encoding: chunked\r\n\r\n",
       true},
      {"chunked note",
       "POST /api/v1/notes HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n",
       true},
      {"announced note",
       "POST /api/v1/notes HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: 419430400\r\n\r\n",
       false},
  };
  const std::string piece(64 * 1024, 'a');
  char sizeLine[16];
  // The size line of a chunk is hexadecimal: 65536 bytes give "10000" and a line end.
  std::snprintf(sizeLine, sizeof sizeLine, "%zx\r\n", piece.size());
  // Size line, data, line end: one whole chunk. The closing chunk of size 0 is never sent, so the
  // server cannot take the body as finished.
  const std::string chunk = std::string(sizeLine) + piece + "\r\n";
  for (const Case& c : cases) {
    RawSocket s(server().port());
    ASSERT_TRUE(s.send(c.head)) << c.name;
    // Sends up to 64 MiB, and stops as soon as an answer is there.
    size_t sent = 0;
    while (sent < 64u * 1024 * 1024 && !s.readable()) {
      // A failed send ends the loop, not the test: the server may have answered and closed
      // already, and the answer is still read below.
      if (!s.send(c.chunked ? chunk : piece)) break;
      // Counts the payload only, without the chunk framing.
      sent += piece.size();
    }
    std::string answer = s.readAnswer(5s);
    EXPECT_EQ(statusOf(answer), 413) << c.name << ": " << answer.substr(0, 200);
    EXPECT_NE(answer.find("payload_too_large"), std::string::npos) << c.name;
    // The JSON routes' limit is 2 MiB; a little more is in flight in socket buffers.
    EXPECT_LT(sent, 16u * 1024 * 1024) << c.name;
  }
  EXPECT_EQ(server().get("/health").status, 200);
}

TEST_F(TransportTest, ExpectContinueAndMalformedHeadsGetTheirAnswers) {
  {
    RawSocket s(server().port());
    // The client asks for permission before sending the body, so an interim 100 comes first and
    // the final status only after the body.
    s.send(kLoginHead + "Expect: 100-continue\r\n\r\n");
    EXPECT_EQ(statusOf(s.readAnswer(5s)), 100);
    s.send(kWrongLogin);
    // 401 and not 400 shows that the body sent after the 100 was read and its credentials checked.
    EXPECT_EQ(statusOf(s.readAnswer(5s)), 401);
  }
  // In the first case 3000000 bytes exceed the 2 MiB (2097152) limit, so 413 takes the place of
  // the 100 and the body is never sent.
  struct Case {
    const char* name;
    std::string request;
    int status;
  } cases[] = {
      {"too large to continue",
       "POST /api/v1/auth/login HTTP/1.1\r\nHost: t\r\nExpect: 100-continue\r\n"
       "Content-Length: 3000000\r\n\r\n",
       413},
      {"not HTTP", "HELLO THERE\r\n\r\n", 400},
      {"head too large",
       "GET /api/v1/health HTTP/1.1\r\nHost: t\r\nX-Big: " + std::string(64 * 1024, 'b') +
           "\r\n\r\n",
       431},
  };
  for (const Case& c : cases) {
    RawSocket s(server().port());
    s.send(c.request);
    std::string answer = s.readAnswer(5s);
    EXPECT_EQ(statusOf(answer), c.status) << c.name;
    // Refusals made before a route is reached must have the JSON type as well.
    EXPECT_NE(answer.find("application/json"), std::string::npos) << c.name;
  }
}

TEST_F(TransportTest, DownloadsAnswerOneRangeAndIgnoreTheRest) {
  const std::string token = server().newUserToken("ranges@example.com");
  const std::string bytes = "0123456789abcdefghij";
  Reply up = uploadFile(server(), token, "digits.txt", bytes);
  ASSERT_EQ(up.status, 201) << up.body;
  const std::string path = "files/" + up.json["id"].get<std::string>() + "/download";
  std::string many = "bytes=0-";
  // Makes 2001 ranges, each covering the whole file. Honouring them would turn 20 bytes into more
  // than 40000.
  for (int i = 0; i < 2000; ++i) many += ",0-";
  // Range ends are inclusive, so 2-5 gives four bytes, and -3 means the last three. The last
  // offset is 19, so 99- cannot be satisfied. A header that is malformed or asks for several
  // ranges is ignored and the whole file is sent.
  struct Case {
    const char* name;
    std::string range;
    int status;
    std::string body;
  } cases[] = {
      {"one range", "bytes=2-5", 206, "2345"},   {"suffix", "bytes=-3", 206, "hij"},
      {"thousands of ranges", many, 200, bytes}, {"two ranges", "bytes=0-1,4-5", 200, bytes},
      {"unknown unit", "items=0-5", 200, bytes}, {"malformed", "bytes=abc", 200, bytes},
      {"reversed", "bytes=9-2", 200, bytes},     {"past the end", "bytes=99-", 416, ""},
  };
  for (const Case& c : cases) {
    Reply r = fetchMedia(server(), path, token, {{"Range", c.range}});
    EXPECT_EQ(r.status, c.status) << c.name;
    // The body of a 416 is not compared; that case checks the status alone.
    if (c.status != 416) {
      EXPECT_EQ(r.body, c.body) << c.name;
    }
  }
}

// Runs the server with limits low enough to reach in a test: one second for a head and eight
// connections per address.
class TransportLimitTest : public TransportTest {
 protected:
  std::vector<std::string> serverArgs() const override {
    return {"--head-timeout", "1", "--max-connections-per-address", "8"};
  }
};

TEST_F(TransportLimitTest, AHeadMustArriveInTimeWhileIdleConnectionsMayWait) {
  RawSocket dripping(server().port());
  const std::string head = "GET /api/v1/health HTTP/1.1\r\nHost: t\r\n";
  bool cut = false;
  // The index wraps around the head, which has no closing blank line, so the request never
  // completes. 60 bytes at up to 100 ms each make the 6 s named below.
  for (size_t i = 0; i < 60 && !cut; ++i) {
    // The wait for readability also sets the pace of the dripping. A failed send or anything to
    // read, be it an answer or the end of the connection, counts as cut.
    cut = !dripping.send(std::string(1, head[i % head.size()])) || dripping.readable(100ms);
  }
  EXPECT_TRUE(cut) << "a head dripping for 6 s was still read";

  // Waiting longer than the head deadline before a request starts is fine.
  RawSocket idle(server().port());
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(idle.send(kHealthRequest));
  EXPECT_EQ(statusOf(idle.readAnswer(5s)), 200);
}

TEST_F(TransportLimitTest, ConnectionsPerClientAddressAreCapped) {
  std::vector<std::unique_ptr<RawSocket>> held;
  for (int i = 0; i < 8; ++i) {
    held.push_back(std::make_unique<RawSocket>(server().port()));
    // Waiting for each answer makes sure the server has accepted this connection before the next
    // one is opened.
    ASSERT_TRUE(held.back()->send(kHealthRequest));
    ASSERT_EQ(statusOf(held.back()->readAnswer(5s)), 200) << i;
  }
  // The ninth is closed before anything is read from it.
  RawSocket ninth(server().port());
  // The result is ignored, since the server may close the connection before or after these bytes
  // leave.
  ninth.send(kHealthRequest);
  // A closed connection also becomes readable; the empty answer below tells it apart from a
  // refusal with a status.
  EXPECT_TRUE(ninth.readable(5s));
  EXPECT_EQ(ninth.readAnswer(1s), "");
  // Another address has its own allowance.
  RawSocket other(server().port(), "127.0.0.2");
  ASSERT_TRUE(other.send(kHealthRequest));
  EXPECT_EQ(statusOf(other.readAnswer(5s)), 200);
  // A closed connection frees its place.
  held.pop_back();
  // The server may notice the closed socket a little later, so this retries. Each attempt closes
  // its own socket at the end and so gives its place back.
  EXPECT_TRUE(eventually(
      [&] {
        RawSocket again(server().port());
        return again.send(kHealthRequest) && statusOf(again.readAnswer(1s)) == 200;
      },
      5s));
}

}  // namespace
}  // namespace notes::test
