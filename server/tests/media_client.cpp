/*
 * Helpers for tests that need more than plain JSON calls: they upload and fetch media over HTTP,
 * and look at the server from outside through its database file, its data folder and /proc. The
 * upload and fetch helpers each take a new client from the TestServer and turn the result into a
 * Reply. The process helpers work on a pid, so serverPid comes first, then resetPeakRss before the
 * work to be measured and peakRssKib after it. Failed lookups answer with an empty value, null or
 * -1, while runSql reports failure as a test assertion.
 */
#include "tests/media_client.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace notes::test {

namespace fs = std::filesystem;

namespace {
// The server answers a refused upload before reading its body and closes the connection; the
// test client's next write must fail as an error, not kill the test program with SIGPIPE.
const bool kIgnoreSigpipe = [] {
  // Runs while this file's globals are initialized and applies to the whole test process.
  std::signal(SIGPIPE, SIG_IGN);
  return true;
}();
}  // namespace

std::string mediaFixture(const std::string& name) {
  fs::path path = fs::path(NOTES_SERVER_TESTDATA) / "media" / "testdata" / name;
  std::ifstream in(path, std::ios::binary);
  // A fixture that cannot be opened gives an empty string, not an error.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Reply uploadImage(TestServer& server, const std::string& token, const std::string& bytes,
                  const std::string& filename, const std::string& note_id) {
  // The part is declared as image/png whatever the bytes or the filename are, so a test can send
  // content that does not match its declared type.
  httplib::MultipartFormDataItems items = {{"file", bytes, filename, "image/png"}};
  if (!note_id.empty()) items.push_back({"note_id", note_id, "", ""});
  auto c = server.client();
  return toReply(c.Post("/api/v1/attachments", authHeaders(token), items));
}

std::string urlEncode(const std::string& s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: std::isalnum is undefined for negative values, and the shifts below
  // need 0 to 255. Byte 0xE7 gives kHex[14] and kHex[7], so it becomes %E7.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

Reply uploadFile(TestServer& server, const std::string& token, const std::string& name,
                 const std::string& bytes, const std::string& parent_id) {
  std::string path = "/api/v1/files/upload?name=" + urlEncode(name);
  if (!parent_id.empty()) path += "&parent_id=" + urlEncode(parent_id);
  auto c = server.client();
  return toReply(c.Post(path.c_str(), authHeaders(token), bytes, "application/octet-stream"));
}

Reply fetchMedia(TestServer& server, const std::string& relative, const std::string& token,
                 const httplib::Headers& extra) {
  auto headers = authHeaders(token);
  // Headers is a multimap, so an extra header is added beside one of the same name and does not
  // replace it.
  headers.insert(extra.begin(), extra.end());
  auto c = server.client();
  return toReply(c.Get(("/api/v1/" + relative).c_str(), headers));
}

void runSql(const TestServer& server, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((server.dataDir() + "/notes.db").c_str(), &db), SQLITE_OK);
  // The server may hold a lock on the same database, so wait up to five seconds for it instead of
  // failing at once.
  sqlite3_busy_timeout(db, 5000);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied and the handle closed before the assertion, because a failing ASSERT
  // returns from the function immediately.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::vector<std::string> entriesOf(const TestServer& server, const std::string& sub) {
  std::vector<std::string> out;
  // With an error code a missing folder yields an empty list instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(server.dataDir()) / sub, ec))
    out.push_back(e.path().filename().string());
  return out;
}

int serverPid(const TestServer& server) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(e.path() / "cmdline", std::ios::binary);
    std::string cmdline(std::istreambuf_iterator<char>(in), {});
    // Arguments in cmdline end with a NUL byte. Including the last one keeps a data folder /tmp/a
    // from matching a process that runs on /tmp/ab.
    std::string needle = std::string("--data") + '\0' + server.dataDir() + '\0';
    if (cmdline.find(needle) != std::string::npos && cmdline.find("serve") != std::string::npos)
      return std::stoi(name);
  }
  return -1;
}

void resetPeakRss(int pid) {
  std::ofstream out("/proc/" + std::to_string(pid) + "/clear_refs");
  // Writing 5 to clear_refs makes Linux reset the VmHWM value that peakRssKib reads.
  out << "5";
}

long peakRssKib(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last check after the deadline catches a condition that came true during the final sleep,
  // and means a zero timeout still tests once.
  return condition();
}

nlohmann::json findFile(TestServer& server, const std::string& token, const std::string& id,
                        const std::string& parent_id) {
  Reply r = server.get(parent_id.empty() ? "/files" : "/files?parent_id=" + parent_id, token);
  // A failed request and an absent id both give null, so a caller cannot tell them apart from the
  // result.
  if (r.status != 200) return nullptr;
  for (const auto& item : r.json["items"])
    if (item["id"] == id) return item;
  return nullptr;
}

}  // namespace notes::test
