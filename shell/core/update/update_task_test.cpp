/*
 * Drives UpdateTask with a fake HTTP client, a fake clock and a package signed during set-up, then
 * checks what it requests, logs and parks. The fixture serves the package at one address, and
 * tests serve a manifest at another. A test changes the manifest, the config or a response, then
 * runs a single round with check_once or a whole schedule with run. Results are read from the
 * recorded requests, the log lines and the pending slot shared with the task. The parameterised
 * suite starts from a set-up that would succeed and lets its case break it.
 */
#include "core/update/update_task.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/testing/signing_test.h"
#include "core/testing/update_fakes.h"

namespace pennory::update {
namespace {

// Copies the version out inside the slot's callback, so the result does not refer to the parked
// object after with() returns. An empty slot gives nullopt, which no parked version can equal.
std::optional<std::string> parked_version(GuardedSlot<ParkedUpdate>& slot) {
  return slot.with([](const std::optional<ParkedUpdate>& p) {
    return p ? std::optional<std::string>(p->version) : std::nullopt;
  });
}

using nlohmann::json;
using testing::FakeHttpClient;
using testing::FakeTaskClock;
using testing::MinisignSigner;

constexpr const char* kEndpoint = "https://updates.test/latest.json";
constexpr const char* kPackageUrl = "https://updates.test/pennory-0.7.0.run";

class UpdateTaskTest : public testing::SigningTest {
 public:
  void SetUp() override {
    // The bytes include a zero, so code that treated the package as a C string would lose its
    // tail. The signature covers exactly these bytes; a test that changes package_ later has to
    // sign again or expect a signature error.
    package_ = {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n', 0, 1, 2, 3};
    signature_ = signer_->sign(package_);
    http_.serve_bytes(kPackageUrl, package_);
  }

  // Version 0.6.0 is the baseline the manifests are compared with, and the platform string selects
  // the entry under "platforms". Tests copy this config and change one field.
  UpdateConfig config() const {
    return {kEndpoint, signer_->public_key(), "0.6.0", "linux-x86_64", 1 << 20, 1 << 20};
  }

  // The Windows entry has a signature that is not a real one and an address SetUp does not serve,
  // so a successful download shows that the entry was chosen by platform and not by position.
  json manifest(const std::string& version) const {
    return {{"version", version},
            {"notes", "fixes"},
            {"pub_date", "2026-12-01T08:00:00Z"},
            {"platforms",
             {{"windows-x86_64", {{"url", "https://updates.test/setup.exe"}, {"signature", "x"}}},
              {"linux-x86_64", {{"url", kPackageUrl}, {"signature", signature_}}}}}};
  }

  void serve(const json& doc) { http_.serve(kEndpoint, doc.dump()); }

  // Runs one round and answers the standard-error lines it wrote.
  std::vector<std::string> check(UpdateConfig cfg) {
    // The slot, client and log belong to the fixture and outlive this local task, so a test can
    // still inspect them afterwards. The log is not cleared here: a second call in one test would
    // also return the first call's lines.
    UpdateTask task(std::move(cfg), pending_, http_, log_);
    task.check_once();
    return log_.lines();
  }
  std::vector<std::string> check() { return check(config()); }

  std::vector<std::uint8_t> package_;
  std::string signature_;
  FakeHttpClient http_;
  MemoryLog log_;
  GuardedSlot<ParkedUpdate> pending_;
};

TEST_F(UpdateTaskTest, ChecksAfterTenSecondsThenEverySixHoursAndNotWhileParked) {
  serve(manifest("0.7.0"));
  FakeTaskClock clock(4);
  std::vector<std::pair<std::int64_t, std::string>> timeline;
  std::vector<TaskState> states;
  UpdateTask task(config(), pending_, http_, log_);
  // Samples time and state at the moment of each request, which is how the short-lived checking
  // and downloading states become visible. The hook refers to locals of this test, so it is usable
  // only while the body runs.
  http_.on_request = [&](const platform::HttpRequest& r) {
    timeline.emplace_back(clock.elapsed.count(), r.url);
    states.push_back(task.state());
  };
  clock.on_wait = [&] { states.push_back(task.state()); };
  task.run(clock);

  EXPECT_EQ(clock.waits, (std::vector<std::chrono::seconds>{
                             std::chrono::seconds(10), std::chrono::seconds(21600),
                             std::chrono::seconds(21600), std::chrono::seconds(21600)}));
  // One check and download at 10 s; the later rounds find the update parked.
  EXPECT_EQ(timeline, (std::vector<std::pair<std::int64_t, std::string>>{{10, kEndpoint},
                                                                         {10, kPackageUrl}}));
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"发现新版本 0.7.0，后台下载"});
  EXPECT_EQ(parked_version(pending_), "0.7.0");
  using S = TaskState;
  // Two of the seven states come from the requests, checking and then downloading. The other five
  // come from on_wait, which therefore fires once more than the four waits recorded above.
  EXPECT_EQ(states, (std::vector<S>{S::kWaitingFirst, S::kChecking, S::kDownloading, S::kParked,
                                    S::kParked, S::kParked, S::kParked}));
  EXPECT_EQ(task.state(), TaskState::kStopped);
}

// A failed check neither ends the loop nor changes the interval: the rounds fall at 10, 10 + 21600
// = 21610 and 21610 + 21600 = 43210 seconds, and each writes its own line.
TEST_F(UpdateTaskTest, ChecksAgainEveryRoundWhileNothingIsParked) {
  http_.fail(kEndpoint, "Could not connect to server");
  FakeTaskClock clock(3);
  std::vector<std::int64_t> checks;
  http_.on_request = [&](const platform::HttpRequest&) { checks.push_back(clock.elapsed.count()); };
  UpdateTask task(config(), pending_, http_, log_);
  task.run(clock);
  EXPECT_EQ(checks, (std::vector<std::int64_t>{10, 21610, 43210}));
  EXPECT_EQ(log_.lines().size(), 3u);
  EXPECT_EQ(log_.lines()[0], "检查更新失败: Could not connect to server");
}

TEST_F(UpdateTaskTest, ParksTheVerifiedPackage) {
  serve(manifest("0.7.0"));
  UpdateTask task(config(), pending_, http_, log_);
  task.check_once();
  EXPECT_EQ(task.state(), TaskState::kParked);
  // An assertion that stops the test, because the next lines index both requests. The manifest is
  // fetched first and the package second, told apart by their accept types.
  ASSERT_EQ(http_.requests.size(), 2u);
  EXPECT_EQ(http_.requests[0].accept, "application/json");
  EXPECT_EQ(http_.requests[1].accept, "application/octet-stream");
  auto parked = pending_.take();
  ASSERT_TRUE(parked);
  EXPECT_EQ(parked->package, package_);
  EXPECT_EQ(parked->version, "0.7.0");
  EXPECT_EQ(parked->description["notes"], "fixes");
  // The manifest holds the signature under its platform entry, while the parked description has it
  // at the top level, next to the notes.
  EXPECT_EQ(parked->description["signature"], signature_);
}

// This form has no "platforms", "notes" or "pub_date", so it also shows that an update can be
// parked without them.
TEST_F(UpdateTaskTest, AcceptsTheSingleUrlForm) {
  serve({{"version", "0.6.1"}, {"url", kPackageUrl}, {"signature", signature_}});
  EXPECT_EQ(check(), std::vector<std::string>{"发现新版本 0.6.1，后台下载"});
  EXPECT_EQ(parked_version(pending_), "0.6.1");
}

// None of these is newer than 0.6.0: 0.5.9 is lower, a release candidate comes before its release,
// and build metadata does not count, which makes the last one equal. The single request is the
// manifest, so the package is left alone.
TEST_F(UpdateTaskTest, SameOrOlderVersionDownloadsNothing) {
  for (const char* version : {"0.6.0", "0.5.9", "0.6.0-rc.1", "0.6.0+build.7"}) {
    http_.requests.clear();
    serve(manifest(version));
    UpdateTask task(config(), pending_, http_, log_);
    task.check_once();
    EXPECT_EQ(task.state(), TaskState::kIdle) << version;
    EXPECT_EQ(http_.requests.size(), 1u) << version;
  }
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(pending_.has_value());
}

// The arrange step runs after the good manifest is served and before the check, so it can replace
// a response or edit the config. The line is compared in full with the last one logged.
struct FailureCase {
  const char* name;
  std::function<void(UpdateTaskTest&, FakeHttpClient&, UpdateConfig&)> arrange;
  std::string line;
  bool after_discovery = false;  // fails while downloading, after "发现新版本"

  // Names the case in test listings instead of a byte dump of the struct.
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateTaskFailureTest : public UpdateTaskTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UpdateTaskFailureTest, WritesOneLineAndParksNothing) {
  UpdateConfig cfg = config();
  serve(manifest("0.7.0"));
  GetParam().arrange(*this, http_, cfg);
  auto lines = check(cfg);
  // Stops the test on a wrong count, since back() and lines[0] below need the lines to exist. A
  // failure after discovery has two lines: the announcement, then the error.
  ASSERT_EQ(lines.size(), GetParam().after_discovery ? 2u : 1u);
  EXPECT_EQ(lines.back(), GetParam().line);
  if (GetParam().after_discovery) {
    EXPECT_EQ(lines[0], "发现新版本 0.7.0，后台下载");
  }
  EXPECT_FALSE(pending_.has_value());
  EXPECT_EQ(parked_version(pending_), std::nullopt);
}

std::vector<FailureCase> MakeCases() {
  // Turns a change to the manifest into an arrange step. The manifest is built when the step runs,
  // because its signature exists only after SetUp, whereas the cases are made before any fixture.
  // The change is captured by value since the step outlives this call.
  auto edit = [](std::function<void(json&)> change) {
    return [change](UpdateTaskTest& t, FakeHttpClient& http, UpdateConfig&) {
      json doc = t.manifest("0.7.0");
      change(doc);
      http.serve(kEndpoint, doc.dump());
    };
  };
  return {
      {"ManifestNotFound",
       [](UpdateTaskTest&, FakeHttpClient& h, UpdateConfig&) { h.serve(kEndpoint, "", 404); },
       "检查更新失败: Update manifest request failed with status: 404"},
      {"ManifestServerError",
       [](UpdateTaskTest&, FakeHttpClient& h, UpdateConfig&) { h.serve(kEndpoint, "x", 500); },
       "检查更新失败: Update manifest request failed with status: 500"},
      {"ConnectionRefused",
       [](UpdateTaskTest&, FakeHttpClient& h, UpdateConfig&) {
         h.fail(kEndpoint, "Couldn't connect to server");
       },
       "检查更新失败: Couldn't connect to server"},
      {"NotJson",
       [](UpdateTaskTest&, FakeHttpClient& h, UpdateConfig&) { h.serve(kEndpoint, "<html>"); },
       "检查更新失败: the updater response is not a JSON object"},
      {"MissingSignature", edit([](json& d) { d["platforms"]["linux-x86_64"].erase("signature"); }),
       "检查更新失败: the `signature` field was not set on the updater response"},
      {"MissingSignatureSingleForm", edit([](json& d) {
         // Without "platforms" the top-level "url" is used, and no signature stands beside it.
         // Both manifest forms must give the same message.
         d.erase("platforms");
         d["url"] = kPackageUrl;
       }),
       "检查更新失败: the `signature` field was not set on the updater response"},
      {"NoEntryForThisPlatform", edit([](json& d) { d["platforms"].erase("linux-x86_64"); }),
       "检查更新失败: the platform `linux-x86_64` was not found on the response `platforms` "
       "object"},
      {"BadPubDate", edit([](json& d) { d["pub_date"] = "2026-13-01 08:00"; }),
       "检查更新失败: the `pub_date` field is not an RFC 3339 date-time: \"2026-13-01 08:00\""},
      {"VersionNotSemver", edit([](json& d) { d["version"] = "0.7"; }),
       "检查更新失败: the `version` field is not a semantic version: 0.7"},
      {"PackageNotFound",
       [](UpdateTaskTest&, FakeHttpClient& h, UpdateConfig&) { h.serve(kPackageUrl, "", 404); },
       "检查更新失败: Download request failed with status: 404", true},
      {"TamperedPackage",
       [](UpdateTaskTest& t, FakeHttpClient& h, UpdateConfig&) {
         // Flips the lowest bit of byte 3, turning 'b' into 'c'. The length stays the same, so a
         // size check could not notice it; the signature has to.
         auto bad = t.package_;
         bad[3] ^= 1;
         h.serve_bytes(kPackageUrl, bad);
       },
       "检查更新失败: the package signature does not match the update public key", true},
      {"WrongKeyWithTheRightKeyId",
       [](UpdateTaskTest&, FakeHttpClient&, UpdateConfig& c) {
         // The other key's bytes behind this key's id and comment line.
         std::string mine = MinisignSigner::decode(UpdateTaskTest::signer_->public_key());
         std::string theirs = MinisignSigner::decode(UpdateTaskTest::other_->public_key());
         // Takes the 56 base64 characters after the comment line, which decode to 56 / 4 * 3 = 42
         // bytes.
         auto line = [](const std::string& f) { return f.substr(f.find('\n') + 1, 56); };
         std::string a = MinisignSigner::decode(line(mine)),
                     b = MinisignSigner::decode(line(theirs));
         // In the minisign format, the first 10 bytes are a 2-byte algorithm and an 8-byte key id,
         // and the other 32 are the key. With the id matching, the mismatch has to come from
         // verifying the signature itself.
         std::string forged = a.substr(0, 10) + b.substr(10);
         // Puts both base64 layers back in the order they were removed: the key line first, then
         // the whole text with its comment line.
         c.public_key =
             testing::base64(mine.substr(0, mine.find('\n') + 1) + testing::base64(forged) + "\n");
       },
       "检查更新失败: the package signature does not match the update public key", true},
  };
}

// GoogleTest builds test names from these, so they must be unique and use letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateTaskFailureTest, ::testing::ValuesIn(MakeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateTaskTest, AnotherKeyIsReportedByKeyId) {
  serve(manifest("0.7.0"));
  UpdateConfig cfg = config();
  cfg.public_key = other_->public_key();
  auto lines = check(cfg);
  ASSERT_EQ(lines.size(), 2u);
  // Searching backwards from position 0 makes this a starts-with test, leaving the key ids after
  // the prefix unchecked. Unlike the forged key above, this one carries its own id, hence the
  // different message.
  EXPECT_EQ(lines[1].rfind("检查更新失败: the package was signed with key ", 0), 0u) << lines[1];
  EXPECT_FALSE(pending_.has_value());
}

// The key is checked before the manifest is requested, so three rounds give three lines and no
// traffic. Each key gets its own log and clock, while the shared client lets the last assertion
// cover both.
TEST_F(UpdateTaskTest, UnusableKeyIsOneLinePerRoundWithoutNetwork) {
  serve(manifest("0.7.0"));
  for (const char* key : {"", "bm90IGEga2V5"}) {
    UpdateConfig cfg = config();
    cfg.public_key = key;
    FakeTaskClock clock(3);
    MemoryLog log;
    UpdateTask task(cfg, pending_, http_, log);
    task.run(clock);
    ASSERT_EQ(log.lines().size(), 3u) << key;
    EXPECT_EQ(log.lines()[0].rfind("检查更新失败: the update public key", 0), 0u) << log.lines()[0];
  }
  EXPECT_TRUE(http_.requests.empty());
}

}  // namespace
}  // namespace pennory::update
