/*
 * Starts the server binary as a child process on a fresh temporary folder, learns the port from
 * the line it prints on standard output, then talks to it over HTTP. The request helpers add the
 * API prefix and the bearer header, use a new httplib client for each request and turn its result
 * into a Reply. Accounts are made by a separate run of the same binary, and mails are read back
 * from files in the data folder. stop() ends and reaps the child, and the destructor calls it
 * before deleting the folder.
 */
#include "tests/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace notes::test {

namespace {

namespace fs = std::filesystem;

// The pointers aim into the strings of args, so that vector must stay alive and unchanged until
// the spawn call is done. posix_spawn needs the closing null pointer.
std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> out;
  for (auto& a : args) out.push_back(a.data());
  out.push_back(nullptr);
  return out;
}

std::string makeTempDir() {
  std::string base = (fs::temp_directory_path() / "notes-server-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so base holds the real path afterwards.
  if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
  return base;
}

}  // namespace

Reply toReply(const httplib::Result& res) {
  Reply r;
  if (!res) return r;
  r.status = res->status;
  r.body = res->body;
  r.headers = res->headers;
  // With exceptions off, a body that is not JSON parses to a discarded value. It becomes null
  // below, because indexing a discarded value would throw inside the test.
  if (!r.body.empty()) r.json = nlohmann::json::parse(r.body, nullptr, false);
  if (r.json.is_discarded()) r.json = nullptr;
  return r;
}

httplib::Headers authHeaders(const std::string& token) {
  httplib::Headers h;
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  return h;
}

std::string Reply::code() const {
  // The shape is checked first: operator[] on a const json must not be given a missing key.
  if (json.is_object() && json.contains("error") && json["error"].is_object()) {
    return json["error"].value("code", "");
  }
  return {};
}

std::string Reply::header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

// For "#/verify?token=ab12&x=1" and the name "token" this gives "ab12". The character before the
// name must be '?' or '&', so "mytoken=" does not match; the value ends at whitespace, at '&' or
// at the end of the body.
std::string Mail::param(const std::string& name) const {
  const std::string key = name + "=";
  size_t pos = 0;
  while ((pos = body.find(key, pos)) != std::string::npos) {
    if (pos > 0 && (body[pos - 1] == '?' || body[pos - 1] == '&')) {
      size_t start = pos + key.size();
      size_t end = start;
      while (end < body.size() && !std::isspace(static_cast<unsigned char>(body[end])) &&
             body[end] != '&') {
        ++end;
      }
      return body.substr(start, end - start);
    }
    pos += key.size();
  }
  return {};
}

std::string serverBinary() {
  // An environment variable that is set but empty counts as unset and leaves the compiled-in path
  // in force.
  if (const char* env = std::getenv("NOTES_SERVER_BIN"); env && *env) return env;
  return NOTES_SERVER_BIN;
}

int runWithInput(const std::vector<std::string>& argv, const std::string& input) {
  int fds[2];
  // O_CLOEXEC closes both pipe ends in the child, while the dup2 copy on standard input stays
  // open. If the child inherited the write end, it would hold its own input open and never see its
  // end.
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  std::vector<std::string> args = argv;
  auto cargv = argvOf(args);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    return -1;
  }
  size_t off = 0;
  // write() may take just part of the data, so the loop goes on from where it stopped.
  while (off < input.size()) {
    ssize_t n = write(fds[1], input.data() + off, input.size() - off);
    if (n <= 0) break;
    off += static_cast<size_t>(n);
  }
  // This is what gives the child end of file. It must precede waitpid, or a child reading to the
  // end and this process would wait for each other.
  close(fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code and gives -1, the same as a failed spawn.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A failed pipe or spawn, or a ready line that does not come, leaves port_ at 0. Tests notice
// through running(), not through an exception.
TestServer::TestServer(std::vector<std::string> extraArgs, ServerOptions options) {
  dataDir_ = makeTempDir();
  std::vector<std::string> args = {serverBinary(), "serve",    "--data",
                                   dataDir_,       "--listen", "127.0.0.1:0"};
  if (options.mail) {
    args.push_back("--mail-dir");
    args.push_back(mailDir());
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  auto cargv = argvOf(args);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to go, or read() below would not report end of file
  // when the server exits.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return;
  }
  // Stored before the wait, so that stop() also ends a server that started but did not become
  // ready.
  pid_ = pid;
  stdoutFd_ = fds[0];

  // Wait for the ready line; generous, since a loaded machine can be slow.
  const std::string marker = "listening on http://127.0.0.1:";
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{stdoutFd_, POLLIN, 0};
    // The short poll timeout brings the loop back to the deadline check even when the server
    // prints nothing.
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[512];
    ssize_t n = read(stdoutFd_, buf, sizeof buf);
    if (n <= 0) break;  // the server exited
    out.append(buf, static_cast<size_t>(n));
    auto pos = out.find(marker);
    // A read can cut the line inside the number: "...:51" followed by "234\n" would give port 51
    // if the newline were not awaited.
    if (pos != std::string::npos && out.find('\n', pos) != std::string::npos) {
      port_ = std::atoi(out.c_str() + pos + marker.size());
      break;
    }
  }
}

TestServer::~TestServer() {
  stop();
  std::error_code ec;
  // The error_code form keeps a failed cleanup from throwing out of the destructor.
  fs::remove_all(dataDir_, ec);
}

// pid_ is reset after the child is reaped, so a second call, such as the destructor's after an
// explicit stop(), sends no signal and answers -1.
int TestServer::stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  if (stdoutFd_ >= 0) close(stdoutFd_);
  stdoutFd_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TestServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

httplib::Client TestServer::client() const {
  httplib::Client c("127.0.0.1", port_);
  // Without it every request with a body waits out a delayed acknowledgement (~40 ms).
  c.set_tcp_nodelay(true);
  c.set_connection_timeout(10);
  c.set_read_timeout(60);
  return c;
}

// Runs as a process of its own on the same data folder as the server. The password is sent as one
// line on standard input and so stays out of the argument list.
int TestServer::addUser(const std::string& email, const std::string& password, bool admin,
                        const std::string& name) {
  std::vector<std::string> args = {serverBinary(), "user",    "add", "--data",
                                   dataDir_,       "--email", email};
  if (!name.empty()) {
    args.push_back("--name");
    args.push_back(name);
  }
  if (admin) args.push_back("--admin");
  return runWithInput(args, password + "\n");
}

std::string TestServer::signIn(const std::string& email, const std::string& password) {
  Reply r = post("/auth/login", {{"email", email}, {"password", password}});
  if (r.status != 200 || !r.json.is_object()) return {};
  return r.json.value("token", "");
}

std::string TestServer::newUserToken(const std::string& email, bool admin) {
  const std::string password = "pw-" + email;
  if (addUser(email, password, admin) != 0) return {};
  return signIn(email, password);
}

// GET and OPTIONS ignore body and contentType. A method not listed here gives an empty Reply with
// status 0, which looks like a transport failure.
Reply TestServer::send(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& token, const std::string& contentType) {
  auto c = client();
  const std::string full = "/api/v1" + path;
  auto headers = authHeaders(token);
  if (method == "GET") return toReply(c.Get(full.c_str(), headers));
  if (method == "DELETE")
    return toReply(c.Delete(full.c_str(), headers, body, contentType.c_str()));
  if (method == "POST") return toReply(c.Post(full.c_str(), headers, body, contentType.c_str()));
  if (method == "PUT") return toReply(c.Put(full.c_str(), headers, body, contentType.c_str()));
  if (method == "PATCH") return toReply(c.Patch(full.c_str(), headers, body, contentType.c_str()));
  if (method == "OPTIONS") return toReply(c.Options(full.c_str(), headers));
  return {};
}

Reply TestServer::get(const std::string& path, const std::string& token,
                      const httplib::Headers& extra) {
  auto c = client();
  auto headers = authHeaders(token);
  // Headers is a multimap: an Authorization entry in extra is added beside the one made from the
  // token and does not replace it.
  headers.insert(extra.begin(), extra.end());
  return toReply(c.Get(("/api/v1" + path).c_str(), headers));
}

Reply TestServer::post(const std::string& path, const nlohmann::json& body,
                       const std::string& token) {
  // A null json sends an empty body here, while put() and patch() would send the text "null".
  return send("POST", path, body.is_null() ? "" : body.dump(), token);
}
Reply TestServer::put(const std::string& path, const nlohmann::json& body,
                      const std::string& token) {
  return send("PUT", path, body.dump(), token);
}
Reply TestServer::patch(const std::string& path, const nlohmann::json& body,
                        const std::string& token) {
  return send("PATCH", path, body.dump(), token);
}
Reply TestServer::del(const std::string& path, const std::string& token) {
  return send("DELETE", path, "", token);
}

std::vector<Mail> TestServer::mails() const {
  std::vector<Mail> out;
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error_code a missing mail folder yields an empty range, hence no mails, instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(mailDir(), ec)) {
    if (e.path().extension() == ".eml") files.push_back(e.path());
  }
  // The order comes from the file names, not from file times, so oldest first holds as far as the
  // names sort in the order of writing.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    Mail m;
    m.file = f.string();
    auto headerEnd = text.find("\r\n\r\n");
    // Without a blank line headerEnd is npos: the whole text is then taken as headers and the body
    // stays empty.
    std::string headers = text.substr(0, headerEnd);
    m.body = headerEnd == std::string::npos ? "" : text.substr(headerEnd + 4);
    std::istringstream hs(headers);
    std::string line;
    while (std::getline(hs, line)) {
      // getline splits at '\n' and leaves the '\r' of the CRLF, which would otherwise end up in
      // the address and break the exact match in mailsTo().
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("To: ", 0) == 0) m.to = line.substr(4);
      if (line.rfind("Subject: ", 0) == 0) m.subject = line.substr(9);
    }
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<Mail> TestServer::mailsTo(const std::string& to) const {
  std::vector<Mail> out;
  for (auto& m : mails()) {
    if (m.to == to) out.push_back(m);
  }
  return out;
}

}  // namespace notes::test
