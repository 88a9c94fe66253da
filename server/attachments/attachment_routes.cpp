// Images of notes: upload, the image addresses (signed or with the bearer token), a space's
// gallery, and the `attachments` / `images` / `image_count` members of notes.
#include "attachments/attachment_record.h"
#include "auth/authorize.h"
#include "auth/storage.h"
#include "core/clock.h"
#include "core/text.h"
#include "http/router.h"
#include "media/disk_files.h"
#include "media/file_response.h"
#include "media/image_sniff.h"
#include "media/image_variants.h"
#include "media/item_name.h"
#include "media/media_runtime.h"
#include "media/signed_access.h"
#include "notes/note_record.h"
#include "routes.h"

namespace notes {
namespace {

using attachments::AttachmentRow;
using media::MediaRuntime;

// Form fields around the image (boundaries, headers, note_id) stay far below this.
constexpr std::int64_t kFormOverheadBytes = 64 * 1024;
constexpr int kGalleryDefaultLimit = 60;
constexpr int kGalleryMaxLimit = 200;

Error imageTooLarge() {
  return Error{413, "payload_too_large", "The image is larger than 20 MiB."};
}

Error unsupportedImage() {
  return Error{415, "unsupported_type",
               "Only JPEG, PNG, GIF, WebP, AVIF, HEIC and BMP images can be uploaded."};
}

// The client is still sending a body that will not be read; the connection cannot be reused.
void dropConnectionAfterAnswer(RequestContext& ctx) { ctx.res.set_header("Connection", "close"); }

// What readForm collects from the multipart body. `sawFile` tells a form without a file part from
// one whose file part is empty, which get different errors.
struct UploadedForm {
  std::string fileName;
  std::string bytes;
  std::string noteId;
  bool sawFile = false;
};

// Reads the form piece by piece so that an oversized image is refused without being held in memory
// whole. Refusals made before the body is fully read also close the connection.
Result<UploadedForm> readForm(RequestContext& ctx, const ContentReader& reader) {
  if (!ctx.req.is_multipart_form_data()) {
    dropConnectionAfterAnswer(ctx);
    return badRequest("invalid_form", "Send the image as multipart form data in a part \"file\".");
  }
  if (ctx.req.has_header("Content-Length")) {
    auto declared = parseInt(ctx.req.get_header_value("Content-Length"));
    // An early refusal from the header alone: with 20 MiB for the image and 64 KiB for the form, a
    // declared length above 21,037,056 is turned away unread. A missing or unparsable length
    // passes on to the byte count below.
    if (declared && *declared > media::kMaxImageBytes + kFormOverheadBytes) {
      dropConnectionAfterAnswer(ctx);
      return imageTooLarge();
    }
  }
  UploadedForm form;
  std::string part;
  bool tooLarge = false;
  bool ok = reader(
      [&](const MultipartFormData& header) {
        part = header.name;
        if (part == "file") {
          // Clearing the part name makes the content callback skip the bytes of a repeated file
          // part.
          if (form.sawFile) part.clear();  // only the first image counts
          form.sawFile = true;
          form.fileName = header.filename;
        }
        return true;
      },
      [&](const char* data, size_t n) {
        if (part == "file") {
          // Tested before appending, so the buffer never grows past the limit; an image of exactly
          // the limit is accepted.
          if (form.bytes.size() + n > static_cast<std::size_t>(media::kMaxImageBytes)) {
            tooLarge = true;
            return false;
          }
          form.bytes.append(data, n);
        } else if (part == "note_id") {
          // Stops a client from using the text field to fill memory. Going over 200 bytes aborts
          // the read and ends as `invalid_form`.
          if (form.noteId.size() + n > 200) return false;
          form.noteId.append(data, n);
        }
        return true;
      });
  // Must come before the check of `ok`: stopping the callback also makes the reader report
  // failure, and the client would get 400 instead of 413.
  if (tooLarge) {
    dropConnectionAfterAnswer(ctx);
    return imageTooLarge();
  }
  if (!ok) {
    dropConnectionAfterAnswer(ctx);
    return badRequest("invalid_form", "The upload was cut off or is not a valid form.");
  }
  // From here on the body has been read to its end, so the connection can stay open.
  if (!form.sawFile) return badRequest("invalid_form", "The form has no part named \"file\".");
  if (form.bytes.empty()) return badRequest("empty_file", "The image is empty.");
  return form;
}

// Loads an attachment whose owner's account is active. It does not compare the owner with the
// caller; serve passes the row's user id to authorizeMediaRead for that. A malformed id, an
// unknown id and an inactive owner all give the same 404.
Result<AttachmentRow> loadOwned(Db& db, const std::string& id) {
  if (!attachments::isAttachmentId(id)) return notFound();
  auto st = db.query(std::string("SELECT ") + attachments::kAttachmentColumns +
                         ", u.status FROM attachments a JOIN users u ON u.id = a.user_id"
                         " WHERE a.id = ?",
                     id);
  if (!st.next()) {
    if (st.failed()) return st.error();
    return notFound();
  }
  AttachmentRow row = attachments::readAttachmentRow(st);
  // Index 13 is `u.status`, the first column after the 13 attachment columns.
  if (st.text(13) != "active") return notFound();
  return row;
}

// Bytes the user's images take up on disk, variants included. The coalesce matters for a user
// without images, where sum gives NULL.
std::int64_t imagesStored(Db& db, const std::string& user_id) {
  auto used =
      db.query("SELECT coalesce(sum(stored_bytes), 0) FROM attachments WHERE user_id = ?", user_id);
  return used.next() ? used.i64(0) : 0;
}

// Checks run from cheap to expensive: form, type, note, quota, then decoding. The files are staged
// in a temporary folder, the row is inserted in a transaction, and the folder is moved into place
// just before the commit.
Result<Answer> upload(RequestContext& ctx, const ContentReader& reader) {
  MediaRuntime& rt = MediaRuntime::of(ctx.app);
  TRY_ASSIGN(UploadedForm form, readForm(ctx, reader));

  // The type is decided from the leading bytes alone; the file name and the type claimed by the
  // client play no part.
  auto type = media::sniffImage(std::string_view(form.bytes).substr(0, media::kSniffBytes));
  if (!type) return unsupportedImage();

  std::optional<std::int64_t> noteSeq;
  std::string noteId = trim(form.noteId);
  if (!noteId.empty()) {
    // The lookup is made for the calling user, so a note of someone else ends the upload here.
    TRY_ASSIGN(NoteRow note, loadNote(ctx.db, ctx.userId(), noteId));
    noteSeq = note.seq;
  }

  // Decoding a large image is the slow part and holds one of few decoder slots: a user whose
  // storage cannot take even the original is refused first.
  TRY_ASSIGN(std::int64_t quota, quotaBytes(ctx.app, ctx.db, ctx.userId(), StorageKind::Images));
  // Counts only the original, since the variant sizes are not known yet. With 94 MB used and a
  // quota of 100, a 6 MB image passes here, but 1 MB of variants makes it 101 and the check in the
  // transaction refuses it.
  if (imagesStored(ctx.db, ctx.userId()) + static_cast<std::int64_t>(form.bytes.size()) > quota)
    return media::insufficientStorage("Your image storage is full.");

  std::string error;
  auto variants = media::makeImageVariants(form.bytes, *type, &error);
  // Bytes can start like an image and still fail to decode; both cases give the same 415.
  if (!variants) return unsupportedImage();
  std::int64_t stored = static_cast<std::int64_t>(
      form.bytes.size() + variants->preview.size() + variants->thumb.size() +
      (variants->display ? variants->display->size() : 0));

  // Writing happens before the row exists; the row's transaction then decides. A refused or
  // failed insert removes the folder again.
  std::string id = media::newMediaId();
  std::filesystem::path staging = rt.newTempPath();
  std::error_code ec;
  std::filesystem::create_directory(staging, ec);
  if (ec) return Error{500, "storage_failed", "cannot create " + staging.string()};
  // Removes the staging folder on every early return below, including those inside TRY, until its
  // path is cleared. The error_code overload keeps a filesystem error from being thrown out of the
  // destructor.
  struct Cleanup {
    std::filesystem::path path;
    ~Cleanup() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  } cleanup{staging};
  // Asks for the room of all files together, before the first one is written.
  TRY(rt.checkDiskRoom(stored));
  TRY(media::writeNewFile(staging / "orig", form.bytes));
  TRY(media::writeNewFile(staging / "preview", variants->preview));
  TRY(media::writeNewFile(staging / "thumb", variants->thumb));
  if (variants->display) TRY(media::writeNewFile(staging / "display", *variants->display));

  // Begun only after the slow decoding and writing. The image count and the usage are read inside
  // it, so uploads that committed in the meantime are included.
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  if (noteSeq) {
    auto count = ctx.db.query("SELECT count(*) FROM attachments WHERE note_seq = ?", *noteSeq);
    if (count.next() && count.i64(0) >= media::kMaxImagesPerNote)
      return Error{409, "too_many_attachments", "This note already has 50 images."};
  }
  if (imagesStored(ctx.db, ctx.userId()) + stored > quota)
    return media::insufficientStorage("Your image storage is full.");

  AttachmentRow row;
  row.id = id;
  row.userId = ctx.userId();
  row.noteSeq = noteSeq;
  row.name = media::cleanItemName(form.fileName, "image." + std::string(type->ext));
  row.originalMime = std::string(type->mime);
  // serve concludes from differing types that a `display` file exists, so the two types must
  // differ exactly when that file was written.
  row.displayMime = variants->display ? "image/jpeg" : row.originalMime;
  row.size = static_cast<std::int64_t>(form.bytes.size());
  row.storedBytes = stored;
  row.width = variants->width;
  row.height = variants->height;
  row.state = "ready";
  row.createdAt = nowMs();
  TRY(ctx.db.run(
      "INSERT INTO attachments (id, user_id, note_seq, name, original_mime, display_mime, size,"
      " stored_bytes, width, height, state, created_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
      row.id, row.userId, row.noteSeq, row.name, row.originalMime, row.displayMime, row.size,
      row.storedBytes, row.width, row.height, row.state, row.createdAt));
  // Moves the finished folder in one step, so a half-written one never appears under the final
  // name. It comes before the commit so that a committed row has its files. rename does not cross
  // filesystems, so both folders must be on the same one.
  if (::rename(staging.c_str(), attachments::attachmentDir(rt, id).c_str()) != 0)
    return Error{500, "storage_failed", "cannot move the image into place"};
  // The folder has left the staging path, so there is nothing there to remove any more.
  cleanup.path.clear();
  if (auto st = tx.commit(); !st) {
    // The cleanup no longer covers the moved folder, so a failed commit has to remove it here.
    std::filesystem::remove_all(attachments::attachmentDir(rt, id), ec);
    return st.error();
  }
  row.seq = ctx.db.lastInsertRowid();
  return created(attachments::attachmentJson(rt, row));
}

// GET /attachments/{id}?v=orig|full|preview|thumb, with a signed query or the bearer token.
Status serve(RequestContext& ctx) {
  MediaRuntime& rt = MediaRuntime::of(ctx.app);
  // The row comes first because the access check needs its owner. An unknown id is therefore
  // answered with 404 even without credentials.
  TRY_ASSIGN(AttachmentRow row, loadOwned(ctx.db, ctx.param("id")));
  std::string variant = ctx.query("v").value_or("full");
  // The variant becomes a file name below, so nothing outside these four words may get through.
  if (variant != "orig" && variant != "full" && variant != "preview" && variant != "thumb")
    return badRequest("invalid_variant", "v must be orig, full, preview or thumb.");

  // Takes the same four values that attachmentJson signs, in particular the requested variant. The
  // result tells whether the bearer token, rather than a signature, allowed the read.
  TRY_ASSIGN(bool bearer,
             media::authorizeMediaRead(ctx, rt.signer, {"attachment", row.id, row.userId, variant},
                                       "This image address is invalid or has expired."));

  std::filesystem::path dir = attachments::attachmentDir(rt, row.id);
  media::ServedFile file;
  file.name = row.name;
  // A signed address carries its own permission, while an answer given for a token depends on a
  // header that is not part of the address.
  file.cacheable = !bearer;
  if (variant == "orig") {
    file.path = dir / "orig";
    file.mime = row.originalMime;
  } else if (variant == "full") {
    // For a HEIC upload the full variant is the JPEG in `display`; for a PNG it is the original
    // file itself.
    bool converted = row.displayMime != row.originalMime;
    file.path = dir / (converted ? "display" : "orig");
    file.mime = row.displayMime;
  } else {
    // Only `preview` and `thumb` reach this branch, and upload writes its files under those names.
    file.path = dir / variant;
    file.mime = std::string(media::kVariantMime);
  }
  return media::sendStoredFile(ctx, file);
}

Result<Answer> gallery(RequestContext& ctx) {
  MediaRuntime& rt = MediaRuntime::of(ctx.app);
  const std::string spaceId = ctx.param("id");
  auto space =
      ctx.db.query("SELECT 1 FROM spaces WHERE id = ? AND user_id = ?", spaceId, ctx.userId());
  // A space of another user looks the same as a missing one, while a database error is reported as
  // such.
  if (!space.next()) return space.failed() ? Result<Answer>(space.error()) : notFound();

  int limit = kGalleryDefaultLimit;
  if (auto l = ctx.query("limit")) {
    auto v = parseInt(*l);
    if (!v || *v < 1) return badRequest("invalid_limit", "limit must be a positive number.");
    // Too large a limit is lowered, not refused: 500 becomes 200, while 0 has already been
    // answered with 400.
    limit = static_cast<int>(std::min<std::int64_t>(*v, kGalleryMaxLimit));
  }
  // Without a cursor this upper bound lets the first page start at the newest image.
  std::int64_t before = INT64_MAX;
  if (auto c = ctx.query("cursor"); c && !c->empty()) {
    auto v = parseInt(*c);
    if (!v) return badRequest("invalid_cursor", "The cursor is not valid.");
    before = *v;
  }
  // Newest first; the row number breaks ties and is the cursor.
  auto st = ctx.db.query(std::string("SELECT ") + attachments::kAttachmentColumns +
                             ", n.id, n.title FROM attachments a JOIN notes n ON n.seq = a.note_seq"
                             " WHERE n.space_id = ? AND n.user_id = ? AND a.user_id = ?"
                             " AND n.status <> 'trash' AND a.seq < ?"
                             " ORDER BY a.seq DESC LIMIT ?",
                         spaceId, ctx.userId(), ctx.userId(), before, limit + 1);
  nlohmann::json items = nlohmann::json::array();
  std::int64_t lastSeq = 0;
  bool more = false;
  while (st.next()) {
    // The query asks for one row more than the limit. With a limit of 3 and four matches, the
    // fourth row only proves that another page exists and is not sent.
    if (static_cast<int>(items.size()) == limit) {
      more = true;
      break;
    }
    AttachmentRow row = attachments::readAttachmentRow(st);
    nlohmann::json item = attachments::attachmentJson(rt, row);
    item["note_id"] = st.text(13);
    item["note_title"] = st.text(14);
    items.push_back(std::move(item));
    // The cursor is the last row sent, not the extra one; the next page asks for smaller row
    // numbers, so the extra row comes first there.
    lastSeq = row.seq;
  }
  // An error partway through must not pass for a short last page.
  if (st.failed()) return st.error();
  nlohmann::json page = {{"items", std::move(items)}};
  page["next_cursor"] = more ? nlohmann::json(std::to_string(lastSeq)) : nlohmann::json(nullptr);
  return ok(std::move(page));
}

// One query for all notes of a page: their attachments in upload order.
void decorateNotes(MediaRuntime& rt, Db& db, std::vector<NoteJsonSlot>& slots) {
  // Fills all slots of a page from a single query. Empty defaults are written first, so a note
  // without images still gets its members.
  if (slots.empty()) return;
  nlohmann::json seqs = nlohmann::json::array();
  std::map<std::int64_t, NoteJsonSlot*> bySeq;
  for (auto& slot : slots) {
    seqs.push_back(slot.seq);
    // Points into `slots`, which must not be resized while the map is in use.
    bySeq[slot.seq] = &slot;
    if (slot.full) {
      (*slot.json)["attachments"] = nlohmann::json::array();
    } else {
      (*slot.json)["images"] = nlohmann::json::array();
      (*slot.json)["image_count"] = 0;
    }
  }
  auto st = db.query(std::string("SELECT ") + attachments::kAttachmentColumns +
                         " FROM attachments a WHERE a.note_seq IN (SELECT value FROM json_each(?))"
                         " ORDER BY a.note_seq, a.seq",
                     seqs.dump());
  // The row numbers were bound as one JSON array, such as [4,7], so the SQL text stays the same
  // for any page size.
  while (st.next()) {
    AttachmentRow row = attachments::readAttachmentRow(st);
    auto it = bySeq.find(row.noteSeq.value_or(0));
    // A row is shown only if it belongs to the same user as the note.
    if (it == bySeq.end() || *it->second->userId != row.userId) continue;
    nlohmann::json& note = *it->second->json;
    if (it->second->full) {
      note["attachments"].push_back(attachments::attachmentJson(rt, row));
      continue;
    }
    // Counted before the filter below, so images beyond the third and images that are not ready
    // are included.
    note["image_count"] = note["image_count"].get<std::int64_t>() + 1;
    if (note["images"].size() < 3 && row.state == "ready") {
      // Built in full to reuse the signing of the addresses; the summary keeps only four of its
      // members.
      nlohmann::json full = attachments::attachmentJson(rt, row);
      note["images"].push_back({{"id", row.id},
                                {"thumb_url", full["thumb_url"]},
                                {"width", full["width"]},
                                {"height", full["height"]}});
    }
  }
}

}  // namespace

static void registerAttachmentRoutes(Router& router) {
  App& app = router.app();
  MediaRuntime& rt = MediaRuntime::of(app);
  // The body limit includes the form overhead, so an image of exactly the maximum size still fits.
  router.stream("POST", "/attachments", Access::Write, upload,
                static_cast<std::size_t>(media::kMaxImageBytes + kFormOverheadBytes));
  // Public because an <img> element cannot send a token; serve checks the signature or the token
  // itself.
  router.raw("GET", "/attachments/:id", Access::Public, serve);
  router.get("/spaces/:id/images", Access::Read, gallery);
  // The lambda keeps a reference to the media runtime, which must therefore live as long as the
  // hooks are called.
  app.hooks.noteDecorators.push_back(
      [&rt](Db& db, std::vector<NoteJsonSlot>& slots) { decorateNotes(rt, db, slots); });
  // Sums the same column as imagesStored, so the usage shown to a user agrees with what the quota
  // check counts.
  app.hooks.imageStorage = [](Db& db, const std::string& userId) {
    StorageTotals totals;
    auto st = db.query(
        "SELECT coalesce(sum(stored_bytes), 0), count(*) FROM attachments WHERE user_id = ?",
        userId);
    if (st.next()) {
      totals.usedBytes = st.i64(0);
      totals.count = st.i64(1);
    }
    return totals;
  };
}

const RouteRegistrar kRoutes{{"attachments", registerAttachmentRoutes}};

}  // namespace notes
