// Attachments through the real server: formats, limits, addresses and who may load them.
#include <gtest/gtest.h>

#include <regex>

#include "media/image_sniff.h"
#include "tests/media_client.h"

namespace notes::test {
namespace {

// Every test gets its own fixture, so each starts with a fresh TestServer and two new accounts.
// The tests use alice as the owner of images and bob as the other user.
class AttachmentApi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    alice = server.newUserToken("alice@example.com");
    bob = server.newUserToken("bob@example.com");
    ASSERT_FALSE(alice.empty());
    ASSERT_FALSE(bob.empty());
  }
  // Files a small memo for the token's user and returns its id. The check accepts any 2xx status
  // and uses EXPECT because ASSERT macros cannot be used in a function that returns a value.
  std::string newNote(const std::string& token) {
    Reply r =
        server.post("/notes", {{"kind", "memo"}, {"body_md", "x"}, {"status", "inbox"}}, token);
    EXPECT_EQ(r.status / 100, 2) << r.body;
    return r.json.value("id", "");
  }
  TestServer server;
  std::string alice, bob;
};

TEST_F(AttachmentApi, AcceptsImagesByTheirBytesOnly) {
  struct Case {
    const char* fixture;
    const char* uploadName;
    int status;
    const char* mime;
    const char* originalMime;  // "" when it equals mime
  };
  // The upload name is deliberately unreliable: one has no extension, and the last one claims PNG
  // for bytes that are not an image. HEIC is the only row whose display type differs from the
  // uploaded type.
  const Case cases[] = {
      {"sample.jpg", "photo.jpg", 201, "image/jpeg", ""},
      {"sample.png", "no-extension", 201, "image/png", ""},
      {"sample.gif", "a.gif", 201, "image/gif", ""},
      {"sample.webp", "a.webp", 201, "image/webp", ""},
      {"sample.avif", "a.avif", 201, "image/avif", ""},
      {"sample.heic", "IMG_0001.HEIC", 201, "image/jpeg", "image/heic"},
      {"sample.bmp", "scan.bmp", 201, "image/bmp", ""},
      {"page-named.png", "page.png", 415, "", ""},  // an HTML page named like an image
  };
  // The same rule as isAttachmentId: 10 to 40 ASCII letters and digits. An id outside it would be
  // answered with 404 when loaded.
  const std::regex idPattern("[0-9A-Za-z]{10,40}");
  for (const auto& c : cases) {
    std::string bytes = mediaFixture(c.fixture);
    // An unreadable fixture stops the test here; sent on, it would show up as a puzzling answer
    // about an empty image.
    ASSERT_FALSE(bytes.empty()) << c.fixture;
    Reply r = uploadImage(server, alice, bytes, c.uploadName);
    ASSERT_EQ(r.status, c.status) << c.fixture << ": " << r.body;
    if (c.status != 201) {
      EXPECT_EQ(r.code(), "unsupported_type");
      continue;
    }
    std::string id = r.json["id"];
    EXPECT_TRUE(std::regex_match(id, idPattern)) << id;
    EXPECT_EQ(r.json["mime"], c.mime) << c.fixture;
    EXPECT_EQ(r.json.value("original_mime", ""), c.originalMime) << c.fixture;
    EXPECT_EQ(r.json["width"], 24) << c.fixture;
    EXPECT_EQ(r.json["height"], 16) << c.fixture;
    // `size` is the length of the uploaded original, even for HEIC, where the displayed JPEG has a
    // different length.
    EXPECT_EQ(r.json["size"], bytes.size()) << c.fixture;
    EXPECT_EQ(r.json["name"], c.uploadName) << c.fixture;
    EXPECT_EQ(r.json["state"], "ready");
    // Every address ends its path in attachments/<id> (the body reference pattern) and loads
    // without any header, as an <img> element would.
    for (const char* field : {"url", "preview_url", "thumb_url"}) {
      std::string url = r.json[field];
      EXPECT_EQ(url.substr(0, url.find('?')), "attachments/" + id) << field;
      Reply img = fetchMedia(server, url);
      ASSERT_EQ(img.status, 200) << field << " " << img.body;
      auto type = media::sniffImage(img.body);
      ASSERT_TRUE(type) << field;
      // `url` serves the display type, and a GIF's preview address points at the full variant to
      // keep its animation. The rest are generated WebP files: for sample.heic, `url` gives
      // image/jpeg while `preview_url` and `thumb_url` give image/webp.
      bool asUploaded = field == std::string("url") ||
                        (field == std::string("preview_url") && c.mime == std::string("image/gif"));
      EXPECT_EQ(img.header("Content-Type"), asUploaded ? c.mime : "image/webp") << field;
      EXPECT_EQ(img.header("X-Content-Type-Options"), "nosniff");
    }
    // No address in the record names the original, so it is requested unsigned with the owner's
    // token. For HEIC this must return the HEIC bytes, not the converted JPEG.
    Reply orig = fetchMedia(server, "attachments/" + id + "?v=orig", alice);
    ASSERT_EQ(orig.status, 200);
    EXPECT_EQ(orig.body, bytes) << "the original comes back byte for byte";
  }
}

TEST_F(AttachmentApi, SizeCountAndQuotaLimits) {
  // One byte over 20 MiB, with a real image header so that only the size can refuse it.
  std::string huge = mediaFixture("sample.png");
  // Padding with zeros gives 20,971,521 bytes. The declared length still fits the 64 KiB allowed
  // for form overhead, so it is the byte count taken while reading the file part that has to catch
  // it.
  huge.resize(20 * 1024 * 1024 + 1, '\0');
  Reply big = uploadImage(server, alice, huge, "big.png");
  EXPECT_EQ(big.status, 413);
  EXPECT_EQ(big.code(), "payload_too_large");

  std::string note = newNote(alice);
  std::string gif = mediaFixture("sample.gif");
  // Fills the note exactly to its limit: the 50th upload must still succeed and the next one is
  // refused.
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(uploadImage(server, alice, gif, "g.gif", note).status, 201);
  Reply over = uploadImage(server, alice, gif, "g.gif", note);
  EXPECT_EQ(over.status, 409);
  EXPECT_EQ(over.code(), "too_many_attachments");
  // Without a note id the per-note count is skipped, so the same user can still upload.
  EXPECT_EQ(uploadImage(server, alice, gif, "loose.gif").status, 201) << "limit is per note";

  Reply storage = server.get("/me/storage", alice);
  ASSERT_EQ(storage.status, 200) << storage.body;
  // 50 images on the note plus the loose one; the refused upload must not have left a row.
  EXPECT_EQ(storage.json["count"], 51);
  // Usage adds the preview and thumbnail to each original, so it has to be strictly more than 51
  // times the GIF's size.
  EXPECT_GT(storage.json["used_bytes"].get<std::int64_t>(),
            51 * static_cast<std::int64_t>(gif.size()));

  // With no space at all, even a tiny GIF exceeds the quota, and upload refuses it before
  // decoding.
  runSql(server, "UPDATE users SET storage_quota_mb = 0 WHERE email = 'bob@example.com'");
  Reply full = uploadImage(server, bob, gif, "g.gif");
  EXPECT_EQ(full.status, 507);
  EXPECT_EQ(full.code(), "insufficient_storage");
  // The refusal for too many attachments comes after its files were staged, so an empty folder
  // here also shows that the staged files were removed.
  EXPECT_TRUE(entriesOf(server, "media/tmp").empty()) << "refused uploads leave nothing";
}

TEST_F(AttachmentApi, NotesListsAndGalleryComeFromTheSameTable) {
  Reply space = server.post("/spaces", {{"name", "Trips"}}, alice);
  ASSERT_EQ(space.status / 100, 2) << space.body;
  std::string spaceId = space.json["id"];
  Reply made = server.post("/notes",
                           {{"kind", "doc"},
                            {"title", "Kyoto"},
                            {"body_md", "day one"},
                            {"status", "filed"},
                            {"space_id", spaceId}},
                           alice);
  ASSERT_EQ(made.status / 100, 2) << made.body;
  std::string noteId = made.json["id"];
  std::vector<std::string> ids;
  // The upload order fixes the expectations below: ids[0] is the oldest image and ids[3] the
  // newest.
  for (const char* f : {"sample.jpg", "sample.png", "sample.gif", "sample.webp"}) {
    Reply r = uploadImage(server, alice, mediaFixture(f), f, noteId);
    ASSERT_EQ(r.status, 201) << r.body;
    ids.push_back(r.json["id"]);
  }
  Reply note = server.get("/notes/" + noteId, alice);
  ASSERT_EQ(note.status, 200);
  ASSERT_EQ(note.json["attachments"].size(), 4u);
  EXPECT_EQ(note.json["attachments"][0]["id"], ids[0]) << "in upload order";
  // An upload inserts an attachment row and leaves the note's own row alone, so an editor holding
  // the earlier version can still save.
  EXPECT_EQ(note.json["version"], made.json["version"]) << "uploads do not conflict with edits";

  Reply page = server.get("/notes?status=filed", alice);
  ASSERT_EQ(page.status, 200) << page.body;
  ASSERT_EQ(page.json["items"].size(), 1u);
  const auto& summary = page.json["items"][0];
  // The count covers all four images, while the `images` list stops at the first three.
  EXPECT_EQ(summary["image_count"], 4);
  ASSERT_EQ(summary["images"].size(), 3u);
  EXPECT_EQ(summary["images"][0]["id"], ids[0]);
  EXPECT_TRUE(summary["images"][0].contains("thumb_url"));
  EXPECT_FALSE(summary.contains("attachments"));

  // With four images and a limit of 3, the page holds ids[3], ids[2] and ids[1], and the cursor is
  // the row number of ids[1].
  Reply first = server.get("/spaces/" + spaceId + "/images?limit=3", alice);
  ASSERT_EQ(first.status, 200) << first.body;
  ASSERT_EQ(first.json["items"].size(), 3u);
  EXPECT_EQ(first.json["items"][0]["id"], ids[3]) << "newest first";
  EXPECT_EQ(first.json["items"][0]["note_id"], noteId);
  EXPECT_EQ(first.json["items"][0]["note_title"], "Kyoto");
  ASSERT_TRUE(first.json["next_cursor"].is_string());
  Reply rest = server.get("/spaces/" + spaceId + "/images?limit=3&cursor=" +
                              first.json["next_cursor"].get<std::string>(),
                          alice);
  // Only ids[0] has a smaller row number than the cursor. It is the last image, so no further
  // cursor follows.
  ASSERT_EQ(rest.json["items"].size(), 1u);
  EXPECT_EQ(rest.json["items"][0]["id"], ids[0]);
  EXPECT_TRUE(rest.json["next_cursor"].is_null());
}

TEST_F(AttachmentApi, NobodyElsesImageWithOrWithoutASignature) {
  std::string note = newNote(alice);
  Reply mine = uploadImage(server, alice, mediaFixture("sample.png"), "a.png", note);
  ASSERT_EQ(mine.status, 201);
  std::string id = mine.json["id"];
  std::string thumb = mine.json["thumb_url"];

  // Bob, with his own token, never gets Alice's image, not even with her signed address.
  EXPECT_EQ(fetchMedia(server, "attachments/" + id + "?v=orig", bob).status, 404);
  // A valid signature does not help when the request also carries another user's token.
  EXPECT_EQ(fetchMedia(server, thumb, bob).status, 404);
  EXPECT_EQ(uploadImage(server, bob, mediaFixture("sample.png"), "b.png", note).status, 404)
      << "no attaching to another user's note";
  EXPECT_EQ(server.get("/notes/" + note, bob).status, 404);
  Reply space = server.post("/spaces", {{"name", "Private"}}, alice);
  ASSERT_EQ(space.status / 100, 2);
  EXPECT_EQ(server.get("/spaces/" + space.json["id"].get<std::string>() + "/images", bob).status,
            404);
  // Bob's refused upload must not count towards his storage.
  EXPECT_EQ(server.get("/me/storage", bob).json["count"], 0);

  // The signature is bound to the variant and to the expiry: swapping either fails.
  std::string orig = std::regex_replace(thumb, std::regex("v=thumb"), "v=orig");
  EXPECT_EQ(fetchMedia(server, orig).status, 403);
  // Puts a 9 in front of the expiry, so e=123 becomes e=9123. The new time is later, not past, so
  // only the signature check can refuse it.
  std::string later = std::regex_replace(thumb, std::regex("e=([0-9]+)"), "e=9$1");
  EXPECT_EQ(fetchMedia(server, later).status, 403);
  // With neither signature nor token the answer is 401, as opposed to 403 for a signature that
  // does not match.
  EXPECT_EQ(fetchMedia(server, "attachments/" + id + "?v=orig").status, 401);
  // The untouched address still works, so the refusals above come from the changed parameters. It
  // also gives the check after disabling the account a working starting point.
  EXPECT_EQ(fetchMedia(server, thumb).status, 200);

  // A disabled account's addresses stop working.
  runSql(server, "UPDATE users SET status = 'disabled' WHERE email = 'alice@example.com'");
  EXPECT_EQ(fetchMedia(server, thumb).status, 404);
}

}  // namespace
}  // namespace notes::test
