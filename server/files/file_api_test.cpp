// The file store through the real server: folders, names, moves, deletes, previews, downloads
// and the line between users.
#include <gtest/gtest.h>

#include <regex>

#include "tests/media_client.h"

namespace notes::test {
namespace {

// Each test gets its own fixture object, and with it a server of its own and two signed-in users,
// so ids, usage figures and files on disk never carry over from one test to the next. The helpers
// act as alice; only folder() can act for someone else, through its token argument.
class FileApi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    alice = server.newUserToken("alice@example.com");
    bob = server.newUserToken("bob@example.com");
  }
  // An empty parent is sent as JSON null, which means the top level, and an empty token falls back
  // to alice. The status check is an EXPECT because ASSERT cannot be used in a function that
  // returns a value, so a failed create is reported and the test goes on.
  std::string folder(const std::string& name, const std::string& parent = "",
                     const std::string& token = "") {
    nlohmann::json body = {
        {"name", name},
        {"parent_id", parent.empty() ? nlohmann::json(nullptr) : nlohmann::json(parent)}};
    Reply r = server.post("/files/folders", body, token.empty() ? alice : token);
    EXPECT_EQ(r.status, 201) << r.body;
    return r.json.value("id", "");
  }
  std::string file(const std::string& name, const std::string& bytes,
                   const std::string& parent = "") {
    Reply r = uploadFile(server, alice, name, bytes, parent);
    EXPECT_EQ(r.status, 201) << r.body;
    return r.json.value("id", "");
  }
  TestServer server;
  std::string alice, bob;
};

TEST_F(FileApi, FoldersPathsNamesAndSearch) {
  std::string docs = folder("Docs");
  std::string y2024 = folder("2024", docs);
  // Both uploads are one byte long, which is where the 2 used bytes checked further down come
  // from.
  std::string first = file("plan.txt", "a", y2024);
  Reply second = uploadFile(server, alice, "plan.txt", "b", y2024);
  ASSERT_EQ(second.status, 201);
  EXPECT_EQ(second.json["name"], "plan (2).txt") << "the new one is renamed";
  Reply again = server.post("/files/folders", {{"name", "Docs"}, {"parent_id", nullptr}}, alice);
  EXPECT_EQ(again.json["name"], "Docs (2)");

  Reply listing = server.get("/files?parent_id=" + y2024, alice);
  ASSERT_EQ(listing.status, 200);
  EXPECT_EQ(listing.json["folder"], y2024);
  // The path runs from the outermost folder down to the listed folder itself, so listing "2024"
  // gives two entries, Docs and then 2024.
  ASSERT_EQ(listing.json["path"].size(), 2u);
  EXPECT_EQ(listing.json["path"][0]["name"], "Docs");
  EXPECT_EQ(listing.json["path"][1]["id"], y2024);
  ASSERT_EQ(listing.json["items"].size(), 2u);
  // Usage counts files only: by now alice also has three folders, and they add neither to the
  // count nor to the bytes.
  EXPECT_EQ(listing.json["usage"]["count"], 2);
  EXPECT_EQ(listing.json["usage"]["used_bytes"], 2);
  EXPECT_TRUE(listing.json["usage"]["max_file_bytes"].get<std::int64_t>() > 0);

  Reply top = server.get("/files", alice);
  EXPECT_TRUE(top.json["folder"].is_null());
  EXPECT_TRUE(top.json["path"].empty());
  EXPECT_EQ(top.json["items"][0]["kind"], "folder") << "folders first";

  Reply search = server.get("/files?q=PLAN", alice);
  ASSERT_EQ(search.status, 200);
  EXPECT_EQ(search.json["items"].size(), 2u) << "case-insensitive, across folders";

  // Renaming onto a taken name also renames the new one; moving into a folder that has the
  // name does the same.
  Reply renamed = server.patch("/files/" + first, {{"name", "plan (2).txt"}}, alice);
  ASSERT_EQ(renamed.status, 200) << renamed.body;
  // The suffix goes between stem and extension and does not continue an existing number: "plan
  // (2)" is taken as the stem, so the result is "plan (2) (2).txt" and not "plan (3).txt".
  EXPECT_EQ(renamed.json["name"], "plan (2) (2).txt");
  Reply moved = server.patch("/files/" + first, {{"parent_id", nullptr}}, alice);
  ASSERT_EQ(moved.status, 200);
  EXPECT_TRUE(moved.json["parent_id"].is_null());
}

TEST_F(FileApi, MovesNeverCreateCycles) {
  std::string a = folder("A");
  std::string b = folder("B", a);
  std::string c = folder("C", b);
  // The three targets are the folder itself, its child and its grandchild, so the check has to
  // follow the whole chain of parents and not just compare with the direct one.
  for (const std::string& target : {a, b, c}) {
    Reply r = server.patch("/files/" + a, {{"parent_id", target}}, alice);
    EXPECT_EQ(r.status, 409) << r.body;
    EXPECT_EQ(r.code(), "move_cycle");
  }
  // With C at the top level the tree is A > B with C beside it, so putting A below C gives C > A >
  // B, which has no loop.
  EXPECT_EQ(server.patch("/files/" + c, {{"parent_id", nullptr}}, alice).status, 200);
  EXPECT_EQ(server.patch("/files/" + a, {{"parent_id", c}}, alice).status, 200)
      << "C is no longer below A";
}

TEST_F(FileApi, DeletingAFolderRemovesEverythingBelowFromDisk) {
  std::string a = folder("A");
  std::string b = folder("B", a);
  file("one.bin", std::string(1000, 'x'), a);
  file("two.bin", std::string(1000, 'y'), b);
  std::string kept = file("kept.bin", "z");
  // Folders exist only as rows; just the three uploaded files have an entry on disk.
  EXPECT_EQ(entriesOf(server, "media/files").size(), 3u);
  ASSERT_EQ(server.del("/files/" + a, alice).status, 204);
  // B was not named in the delete call, so its 404 shows that nested folders go too and not only
  // the direct children of A.
  EXPECT_EQ(server.get("/files?parent_id=" + b, alice).status, 404);
  auto left = entriesOf(server, "media/files");
  ASSERT_EQ(left.size(), 1u);
  // A stored file is named after its id on disk, which lets the survivor be compared directly with
  // the id from the upload.
  EXPECT_EQ(left[0], kept);
  EXPECT_EQ(server.get("/files", alice).json["usage"]["used_bytes"], 1);
}

TEST_F(FileApi, PathLikeNamesAreOnlyNames) {
  struct Case {
    std::string given;
    std::string stored;
  };
  // Slashes, backslashes and dots are kept as given, control characters are dropped and outer
  // spaces are trimmed. The explicit length 8 keeps the embedded NUL in the input; a plain literal
  // would end after "nul".
  const Case cases[] = {
      {"../x", "../x"},
      {"../../../../etc/passwd", "../../../../etc/passwd"},
      {"a/b\\c", "a/b\\c"},
      {std::string("nul\0byte", 8), "nulbyte"},
      {"line\r\nbreak", "linebreak"},
      {"  spaced  ", "spaced"},
  };
  // The folders get a parent of their own, so that they cannot compete for a name with the uploads
  // of the same name at the top level.
  std::string folders = folder("Folders");
  for (const auto& c : cases) {
    Reply r = uploadFile(server, alice, c.given, "data");
    ASSERT_EQ(r.status, 201) << r.body;
    EXPECT_EQ(r.json["name"], c.stored);
    Reply f = server.post("/files/folders", {{"name", c.given}, {"parent_id", folders}}, alice);
    ASSERT_EQ(f.status, 201);
    EXPECT_EQ(f.json["name"], c.stored);
    Reply dup = uploadFile(server, alice, c.given, "again");
    EXPECT_EQ(dup.json["name"], c.stored + " (2)") << "no extension to keep";
  }
  Reply img = uploadImage(server, alice, mediaFixture("sample.gif"), "../../evil.gif");
  ASSERT_EQ(img.status, 201);
  EXPECT_EQ(img.json["name"], "../../evil.gif");
  // On disk only server-chosen names exist, and nothing escaped the media folder.
  const std::regex serverName("[0-9A-Za-z]{20}");
  // regex_match has to cover the whole name, so an extension or any extra character on a stored
  // file fails the check.
  for (const auto& name : entriesOf(server, "media/files"))
    EXPECT_TRUE(std::regex_match(name, serverName)) << name;
  for (const auto& name : entriesOf(server, "media/attachments"))
    EXPECT_TRUE(std::regex_match(name, serverName)) << name;
  std::error_code ec;
  // The whole data directory is walked, not just the media folders, so a name that had climbed out
  // through ".." would still be found by its last component.
  for (const auto& e : std::filesystem::recursive_directory_iterator(server.dataDir(), ec)) {
    std::string name = e.path().filename().string();
    EXPECT_TRUE(name != "x" && name != "passwd" && name != "evil.gif") << e.path();
  }

  // The download names the file safely (RFC 6266).
  Reply up = uploadFile(server, alice, "年报 \"final\".pdf", "%PDF-1.4\n");
  // The plain filename gets one underscore for each character it cannot carry, not for each byte:
  // the two Chinese characters become "__" although they take six bytes, and each quote becomes
  // "_".
  Reply dl = fetchMedia(server, up.json["download_url"]);
  ASSERT_EQ(dl.status, 200);
  // The test client (cpp-httplib 0.11) percent-decodes header values it receives, so the
  // encoded filename* arrives decoded here; the exact wire form is checked by the unit test.
  EXPECT_EQ(dl.header("Content-Disposition"),
            "attachment; filename=\"__ _final_.pdf\"; filename*=UTF-8''年报 \"final\".pdf");
}

TEST_F(FileApi, PreviewKindsDownloadsAndText) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* mime;
    const char* preview;  // "" none
    bool inlineUrl;
  };
  // Neither the name nor the bytes decide alone: "fake.png" holds markup and is typed text/plain,
  // not as an image. HTML keeps its type but is previewed as text and gets no inline link, so its
  // script is never offered for display in place.
  const Case cases[] = {
      {"photo.jpg", mediaFixture("sample.jpg"), "image/jpeg", "image", true},
      {"report.pdf", "%PDF-1.7\n", "application/pdf", "pdf", true},
      {"notes.md", "# hi\n", "text/markdown", "text", false},
      {"page.html", "<script>alert(1)</script>", "text/html", "text", false},
      {"fake.png", "<html>not an image</html>", "text/plain", "text", false},
      {"song.mp3", "ID3\x04\0\0\0", "audio/mpeg", "audio", true},
      {"archive.zip", "PK\x03\x04rest", "application/zip", "", false},
  };
  for (const auto& c : cases) {
    Reply r = uploadFile(server, alice, c.name, c.bytes);
    ASSERT_EQ(r.status, 201) << r.body;
    EXPECT_EQ(r.json["mime"], c.mime) << c.name;
    // A missing "preview" member reads as "", which is how the table writes a file without a
    // preview.
    EXPECT_EQ(r.json.value("preview", ""), c.preview) << c.name;
    EXPECT_EQ(r.json.contains("inline_url"), c.inlineUrl) << c.name;
    Reply dl = fetchMedia(server, r.json["download_url"]);
    ASSERT_EQ(dl.status, 200) << c.name;
    EXPECT_EQ(dl.body, c.bytes);
    EXPECT_EQ(dl.header("Content-Type"), c.mime);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(dl.header("Content-Disposition").rfind("attachment;", 0), 0u) << c.name;
    EXPECT_NE(dl.header("Content-Security-Policy").find("sandbox"), std::string::npos);
    // Only images, PDF and audio in this table have an inline link; text previews are read through
    // the /text call instead.
    if (c.inlineUrl) {
      Reply in = fetchMedia(server, r.json["inline_url"]);
      EXPECT_EQ(in.header("Content-Disposition").rfind("inline;", 0), 0u) << c.name;
    }
  }

  // Text preview: characters, not bytes, and a flag when cut.
  std::string chinese;
  // Each of these characters takes three bytes in UTF-8, so the text is 900 bytes long and a cut
  // made by bytes would give a different result from one made by characters.
  for (int i = 0; i < 300; ++i) chinese += "字";
  Reply t = uploadFile(server, alice, "long.txt", "\xEF\xBB\xBF" + chinese);
  Reply cut = server.get("/files/" + t.json["id"].get<std::string>() + "/text?max=100", alice);
  ASSERT_EQ(cut.status, 200) << cut.body;
  // 100 characters are 300 bytes here. The byte order mark that was uploaded in front is neither
  // returned nor counted.
  EXPECT_EQ(cut.json["text"], chinese.substr(0, 300));
  EXPECT_EQ(cut.json["truncated"], true);
  Reply whole = server.get("/files/" + t.json["id"].get<std::string>() + "/text", alice);
  EXPECT_EQ(whole.json["text"], chinese);
  EXPECT_EQ(whole.json["truncated"], false);
  // GBK text from a Chinese Windows machine reads as Chinese.
  Reply gbk = uploadFile(server, alice, "gbk.txt", "\xD6\xD0\xCE\xC4");
  // The four bytes are not valid UTF-8, so they have to be recognised as GBK: D6 D0 is the first
  // character and CE C4 the second.
  EXPECT_EQ(server.get("/files/" + gbk.json["id"].get<std::string>() + "/text", alice).json["text"],
            "中文");
}

TEST_F(FileApi, RangesForMedia) {
  std::string bytes;
  // The pattern repeats every 251 bytes and has no repeats within a period, so a range that starts
  // at a slightly wrong offset yields different bytes.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i % 251);
  // The explicit length 12 is needed because the head begins with NUL bytes. Head and pattern
  // together make 12 + 1000 = 1012 bytes, the total seen in Content-Range below.
  Reply up = uploadFile(server, alice, "clip.mp4",
                        std::string("\0\0\0\x18"
                                    "ftypisom",
                                    12) +
                            bytes);
  std::string url = up.json["inline_url"];
  std::string all = std::string(
                        "\0\0\0\x18"
                        "ftypisom",
                        12) +
                    bytes;
  Reply part = fetchMedia(server, url, "", {{"Range", "bytes=100-199"}});
  ASSERT_EQ(part.status, 206);
  // Both ends of a byte range are inclusive, so 100-199 is 100 bytes.
  EXPECT_EQ(part.body, all.substr(100, 100));
  EXPECT_EQ(part.header("Content-Range"), "bytes 100-199/1012");
  // A range without a start counts from the end: the last 12 of 1012 bytes begin at offset 1000.
  Reply tail = fetchMedia(server, url, "", {{"Range", "bytes=-12"}});
  EXPECT_EQ(tail.body, all.substr(1000));
  // The start lies past the last byte, 1011, so nothing can be served and the reply gives only the
  // total size.
  Reply beyond = fetchMedia(server, url, "", {{"Range", "bytes=5000-"}});
  EXPECT_EQ(beyond.status, 416);
  EXPECT_EQ(beyond.header("Content-Range"), "bytes */1012");
  EXPECT_EQ(beyond.code(), "range_not_satisfiable") << "the error body is not cut by the range";
  // Several ranges in one request are answered with the whole file and status 200, not with a
  // multipart reply.
  Reply many = fetchMedia(server, url, "", {{"Range", "bytes=0-1,5-6"}});
  EXPECT_EQ(many.status, 200);
  EXPECT_EQ(many.body, all);
}

TEST_F(FileApi, OtherUsersItemsAreInvisible) {
  std::string docs = folder("Docs");
  std::string id = file("secret.txt", "alice only", docs);
  Reply mine = server.get("/files?parent_id=" + docs, alice);
  std::string download = mine.json["items"][0]["download_url"];
  struct Call {
    const char* method;
    std::string path;
    nlohmann::json body;
  };
  // Each call names alice's folder or file, either in the path or as the parent in the body. The
  // expected answer is 404 and not 403, the same as for a folder that was deleted, so bob cannot
  // learn that the id exists.
  const Call calls[] = {
      {"GET", "/files?parent_id=" + docs, nullptr},
      {"PATCH", "/files/" + id, {{"name", "mine now"}}},
      {"PATCH", "/files/" + id, {{"parent_id", nullptr}}},
      {"DELETE", "/files/" + id, nullptr},
      {"GET", "/files/" + id + "/text", nullptr},
      {"GET", "/files/" + id + "/download", nullptr},
      {"POST", "/files/folders", {{"name", "x"}, {"parent_id", docs}}},
      {"POST", "/files/import", {{"url", "https://example.com/a"}, {"parent_id", docs}}},
  };
  for (const auto& c : calls) {
    // A null body in the table stands for no body and is sent as an empty string.
    Reply r = server.send(c.method, c.path, c.body.is_null() ? "" : c.body.dump(), bob);
    EXPECT_EQ(r.status, 404) << c.method << " " << c.path << ": " << r.body;
  }
  EXPECT_EQ(uploadFile(server, bob, "x", "y", docs).status, 404);
  std::string bobs = folder("Bob's", "", bob);
  // Bob owns the folder he moves but not the target, so the owner of the new parent has to be
  // checked as well as that of the moved item.
  EXPECT_EQ(server.patch("/files/" + bobs, {{"parent_id", docs}}, bob).status, 404);
  // The link works without a token, as the fetch further down shows, but a token sent along must
  // belong to the owner.
  EXPECT_EQ(fetchMedia(server, download, bob).status, 404) << "her link with his token";
  EXPECT_TRUE(server.get("/files?q=secret", bob).json["items"].empty());
  EXPECT_EQ(server.get("/files", bob).json["usage"]["used_bytes"], 0);
  // Still all there for Alice.
  EXPECT_EQ(server.get("/files/" + id + "/text", alice).json["text"], "alice only");
  EXPECT_EQ(fetchMedia(server, download).status, 200);
  // The link holds only for the variant it was issued for: changing v from download to inline
  // makes it invalid, so a file without an inline link cannot be given one by editing the address.
  std::string tampered = std::regex_replace(download, std::regex("v=download"), "v=inline");
  EXPECT_EQ(fetchMedia(server, tampered).status, 403);
}

}  // namespace
}  // namespace notes::test
