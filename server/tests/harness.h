#pragma once
// Integration-test harness: runs the real notes-server binary on a free
// loopback port with a fresh data folder, and talks HTTP to it.
//
//   TestServer server;                       // serve --listen 127.0.0.1:0 --mail-dir <data>/mail
//   TestServer server({"--registration", "open"}, {.mail = false});
//   server.addUser("a@example.com", "secret1", /*admin=*/true);
//   std::string token = server.signIn("a@example.com", "secret1");
//   Reply r = server.get("/notes", token);   // paths are relative to /api/v1
//   EXPECT_EQ(r.status, 200); r.json["items"] ...

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace notes::test {

struct Reply {
  int status = 0;       // 0 when the request failed at the transport level
  nlohmann::json json;  // null when the body is empty or not JSON
  std::string body;
  httplib::Headers headers;

  std::string code() const;  // error.code, or empty
  std::string header(const std::string& name) const;
};

// The answer of a request made with httplib directly.
Reply toReply(const httplib::Result& result);
// "Authorization: Bearer <token>", or no header for an empty token.
httplib::Headers authHeaders(const std::string& token);

struct Mail {
  std::string file;
  std::string to;
  std::string subject;
  std::string body;
  // The value of `name=` in the first link of the body carrying it
  // (e.g. "token" of #/verify?token=…), or empty.
  std::string param(const std::string& name) const;
};

struct ServerOptions {
  bool mail = true;  // pass --mail-dir <data>/mail
};

class TestServer {
 public:
  explicit TestServer(std::vector<std::string> extraArgs = {}, ServerOptions options = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  bool running() const { return pid_ > 0 && port_ > 0; }
  int port() const { return port_; }
  const std::string& dataDir() const { return dataDir_; }
  std::string mailDir() const { return dataDir_ + "/mail"; }
  std::string baseUrl() const;  // http://127.0.0.1:PORT
  httplib::Client client() const;

  // `notes-server user add` (password on standard input); answers its exit code.
  int addUser(const std::string& email, const std::string& password, bool admin = false,
              const std::string& name = "");
  // Signs in; the bearer token, or empty on failure.
  std::string signIn(const std::string& email, const std::string& password);
  // addUser + signIn with a generated password.
  std::string newUserToken(const std::string& email, bool admin = false);

  Reply get(const std::string& path, const std::string& token = "",
            const httplib::Headers& extra = {});
  Reply post(const std::string& path, const nlohmann::json& body, const std::string& token = "");
  Reply put(const std::string& path, const nlohmann::json& body, const std::string& token = "");
  Reply patch(const std::string& path, const nlohmann::json& body, const std::string& token = "");
  Reply del(const std::string& path, const std::string& token = "");
  Reply send(const std::string& method, const std::string& path, const std::string& body,
             const std::string& token, const std::string& contentType = "application/json");

  // Mails written so far, oldest first; mailsTo() keeps those to one address.
  std::vector<Mail> mails() const;
  std::vector<Mail> mailsTo(const std::string& to) const;

  // Stops the server (SIGTERM) and answers its exit code.
  int stop();

 private:
  std::string dataDir_;
  int pid_ = -1;
  int port_ = 0;
  int stdoutFd_ = -1;
};

// Path of the notes-server binary under test.
std::string serverBinary();
// Runs a program with `input` on standard input; answers its exit code.
int runWithInput(const std::vector<std::string>& argv, const std::string& input);

}  // namespace notes::test
