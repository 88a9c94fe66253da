#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace notes::test {

// The bytes of a file under server/media/testdata.
std::string mediaFixture(const std::string& name);

// POST /attachments as a browser sends it.
Reply uploadImage(TestServer& server, const std::string& token, const std::string& bytes,
                  const std::string& filename, const std::string& note_id = "");

// POST /files/upload?name=…[&parent_id=…] with the bytes as the body.
Reply uploadFile(TestServer& server, const std::string& token, const std::string& name,
                 const std::string& bytes, const std::string& parent_id = "");

// GET of an address the server handed out ("attachments/…?v=…", "files/…/download?…"), relative
// to /api/v1, optionally with a bearer token and more headers.
Reply fetchMedia(TestServer& server, const std::string& relative, const std::string& token = "",
                 const httplib::Headers& extra = {});

// Runs SQL against the server's database (quotas, test notes): the server has no API for that.
void runSql(const TestServer& server, const std::string& sql);

// Names of the entries of a folder below the data folder ("media/tmp").
std::vector<std::string> entriesOf(const TestServer& server, const std::string& sub);

// The server process (found by its data folder) and its peak resident memory in KiB.
int serverPid(const TestServer& server);
long peakRssKib(int pid);
// Starts the peak over from the current resident size (sign-in's password hashing alone takes
// 64 MiB for a moment, which would hide what comes after).
void resetPeakRss(int pid);

// Polls `condition` every 50 ms for up to `timeout`.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The file item with this id in GET /files (top level unless parent_id), or null.
nlohmann::json findFile(TestServer& server, const std::string& token, const std::string& id,
                        const std::string& parent_id = "");

std::string urlEncode(const std::string& s);

}  // namespace notes::test
