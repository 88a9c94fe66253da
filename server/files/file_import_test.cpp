// URL imports through the real server against a loopback fixture site.
#include <gtest/gtest.h>

#include "tests/fixture_site.h"
#include "tests/media_client.h"

namespace notes::test {
namespace {

// Each test runs a loopback site as the download source and a server started with the switch that
// lets it fetch from loopback. start() posts an import at the top level and waitSettled() polls
// the listing until the background work has ended one way or the other.
class FileImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    token = server.newUserToken("importer@example.com");
  }
  // The name is left out of the body when empty, which makes the server choose one itself.
  Reply start(const std::string& url, const std::string& name = "") {
    nlohmann::json body = {{"url", url}, {"parent_id", nullptr}};
    if (!name.empty()) body["name"] = name;
    return server.post("/files/import", body, token);
  }
  // The lambda writes each polled state into item, so the last one seen is returned even if the
  // wait runs out. It may then still be importing or null, so callers check the status themselves.
  nlohmann::json waitSettled(const std::string& id) {
    nlohmann::json item;
    eventually([&] {
      item = findFile(server, token, id);
      return item.is_object() && item["status"] != "importing";
    });
    return item;
  }
  // Declared before the server and therefore destroyed after it, so the site outlives any import
  // still running when the test ends.
  FixtureSite site;
  TestServer server{{"--allow-private-fetch"}};
  std::string token;
};

TEST_F(FileImport, ProgressThenReady) {
  std::string url = site.url("/slow?size=1048576&chunk=65536&ms=60");
  // Held, so that the download cannot be over before the answer is built.
  site.hold();
  Reply r = start(url);
  // Released before the first ASSERT, which would leave the test on failure with the site still
  // held.
  site.release();
  ASSERT_EQ(r.status, 201) << r.body;
  EXPECT_EQ(r.json["status"], "importing");
  // The provisional name is the last part of the URL path, without the query.
  EXPECT_EQ(r.json["name"], "slow");
  EXPECT_EQ(r.json["source_url"], url);
  std::string id = r.json["id"];
  ASSERT_TRUE(eventually([&] {
    auto item = findFile(server, token, id);
    // The status is tested first because reading a number out of a missing progress entry would
    // throw; a settled item has no progress.
    return item["status"] == "importing" && item["progress"]["received"].get<std::int64_t>() > 0;
  })) << "progress shows while the download runs";
  nlohmann::json done = waitSettled(id);
  ASSERT_EQ(done["status"], "ready") << done.dump();
  EXPECT_EQ(done["size"], 1048576);
  EXPECT_FALSE(done.contains("progress"));
  Reply bytes = fetchMedia(server, done["download_url"]);
  ASSERT_EQ(bytes.body.size(), 1048576u);
  // The expected byte is the offset's low eight bits: 1000 is 3 * 256 + 232, so 232.
  EXPECT_EQ(bytes.body[1000], static_cast<char>(1000 & 0xFF));
}

TEST_F(FileImport, NamesFromTheServerOrTheUser) {
  Reply named = start(site.url("/named"));
  ASSERT_EQ(named.status, 201);
  nlohmann::json item = waitSettled(named.json["id"]);
  EXPECT_EQ(item["name"], "年度报告.pdf");
  EXPECT_EQ(item["mime"], "application/pdf");
  EXPECT_EQ(item["preview"], "pdf");
  // The same address still suggests its own file name, but a name given by the user wins over it.
  Reply given = start(site.url("/named"), "mine.pdf");
  EXPECT_EQ(waitSettled(given.json["id"])["name"], "mine.pdf");
}

TEST_F(FileImport, DeleteCancelsARunningImport) {
  // The body is 1024 chunks of 65536 bytes, far more than can arrive before the delete below.
  Reply r = start(site.url("/slow?size=67108864&chunk=65536&ms=40"));
  ASSERT_EQ(r.status, 201);
  std::string id = r.json["id"];
  // Waiting for the first bytes makes sure the delete hits a transfer that is really under way.
  ASSERT_TRUE(eventually(
      [&] { return findFile(server, token, id)["progress"]["received"].get<std::int64_t>() > 0; }));
  ASSERT_EQ(server.del("/files/" + id, token).status, 204);
  EXPECT_TRUE(findFile(server, token, id).is_null());
  // The row is gone as soon as the delete returns, but the worker only notices the cancel flag
  // later, so the site and the temporary folder have to be polled.
  EXPECT_TRUE(eventually([&] { return site.abandonedTransfers() >= 1; })) << "the download stopped";
  EXPECT_TRUE(eventually([&] { return entriesOf(server, "media/tmp").empty(); }));
  // Checked once the temporary folder is empty: the worker has let go of its partial file by then,
  // so a wrongly kept one would have to be here.
  EXPECT_TRUE(entriesOf(server, "media/files").empty());
}

TEST_F(FileImport, FailuresAreShownInTheReadersLanguage) {
  Reply missing = start(site.url("/missing"));
  ASSERT_EQ(missing.status, 201);
  nlohmann::json item = waitSettled(missing.json["id"]);
  EXPECT_EQ(item["status"], "failed");
  EXPECT_EQ(item["error"], "下载地址返回了错误（404）");
  // The same failed row is read again with another language header, so the text must be made when
  // the row is read and cannot be stored with it.
  Reply english = server.get("/files", token, {{"Accept-Language", "en-US,en;q=0.9"}});
  EXPECT_EQ(english.json["items"][0]["error"], "The download address answered with status 404.");
  EXPECT_FALSE(item.contains("download_url"));
}

TEST_F(FileImport, LimitsApplyWhileDownloading) {
  // The quota becomes 1 MB while the body has 2097152 bytes. The import is still accepted, and the
  // limit takes effect only in the background job.
  runSql(server, "UPDATE users SET files_quota_mb = 1 WHERE email = 'importer@example.com'");
  Reply r = start(site.url("/bytes?size=2097152"));
  ASSERT_EQ(r.status, 201);
  nlohmann::json item = waitSettled(r.json["id"]);
  EXPECT_EQ(item["status"], "failed");
  EXPECT_EQ(item["error"], "存储空间不足");
  EXPECT_TRUE(eventually([&] { return entriesOf(server, "media/tmp").empty(); }));
}

// Imports running side by side each hold the room they may fill: together they never store more
// than the quota.
TEST_F(FileImport, ParallelImportsShareOneQuota) {
  runSql(server, "UPDATE users SET files_quota_mb = 1 WHERE email = 'importer@example.com'");
  std::vector<std::string> ids;
  int refused = 0;
  // Each body is 921600 bytes, so one fits into 1 MB and two, at 1843200 bytes, do not. The n
  // parameter and the names keep the four imports distinct.
  for (int i = 0; i < 4; ++i) {
    Reply r = start(site.url("/slow?size=921600&chunk=92160&ms=40&n=" + std::to_string(i)),
                    "part" + std::to_string(i));
    if (r.status == 201) {
      ids.push_back(r.json["id"]);
    } else {
      EXPECT_EQ(r.status, 507) << r.body;
      EXPECT_EQ(r.code(), "insufficient_storage");
      ++refused;
    }
  }
  ASSERT_FALSE(ids.empty());
  EXPECT_GE(refused, 1) << "the quota was counted once per import";
  std::int64_t stored = 0;
  for (const auto& id : ids) {
    nlohmann::json item = waitSettled(id);
    // An accepted import may still fail later, so only those that end up ready count towards the
    // stored total.
    if (item["status"] == "ready") stored += item["size"].get<std::int64_t>();
  }
  EXPECT_EQ(stored, 921600) << "exactly one import fits";
}

TEST_F(FileImport, PrivateAndReservedAddressesAreRefused) {
  // Even in test mode only loopback opens up; everything else stays refused, directly or after
  // a redirect.
  for (const char* url :
       {"http://10.0.0.1/file.pdf", "http://169.254.169.254/latest/meta-data",
        "http://192.168.1.1/", "http://[fd00::1]/", "http://[::ffff:10.0.0.1]/"}) {
    Reply r = start(url);
    EXPECT_EQ(r.status, 400) << url;
    EXPECT_EQ(r.code(), "blocked_url") << url;
  }
  for (const char* target : {"http://10.1.2.3/secret", "http://169.254.169.254/latest"}) {
    // The first address is the permitted loopback site, so the import starts with 201; the
    // forbidden target only turns up during the fetch and makes the job fail.
    Reply r = start(site.url("/redirect?to=" + urlEncode(target)));
    ASSERT_EQ(r.status, 201) << target;
    nlohmann::json item = waitSettled(r.json["id"]);
    EXPECT_EQ(item["status"], "failed") << target;
    EXPECT_EQ(item["error"], "这个地址不允许转存（内网或保留地址）") << target;
  }
  EXPECT_EQ(start("ftp://example.com/file").code(), "invalid_url");

  // Without the test switch loopback is refused as well.
  TestServer plain;
  std::string other = plain.newUserToken("plain@example.com");
  // Three spellings of loopback: the site's own URL, the IPv6 literal and the name localhost,
  // which has to be resolved before it can be judged.
  for (const std::string& url :
       {site.url("/bytes"), "http://[::1]:" + std::to_string(site.port()) + "/bytes",
        "http://localhost:" + std::to_string(site.port()) + "/bytes"}) {
    Reply r = plain.post("/files/import", {{"url", url}, {"parent_id", nullptr}}, other);
    EXPECT_EQ(r.status, 400) << url;
    EXPECT_EQ(r.code(), "blocked_url") << url;
  }
}

TEST(FileImportSwitch, OnlyForALoopbackServer) {
  TestServer exposed({"--allow-private-fetch", "--listen", "0.0.0.0:0"});
  EXPECT_FALSE(exposed.running());
}

}  // namespace
}  // namespace notes::test
