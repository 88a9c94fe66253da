// The file store: listing and search, folders, rename and move, delete (which also cancels an
// import), text preview, signed downloads, streamed uploads and URL imports.
#include <arpa/inet.h>
#include <netdb.h>

#include <memory>

#include "auth/authorize.h"
#include "auth/storage.h"
#include "core/clock.h"
#include "core/text.h"
#include "enrich/html_meta.h"
#include "fetch/http_url.h"
#include "files/file_imports.h"
#include "files/file_record.h"
#include "http/router.h"
#include "media/disk_files.h"
#include "media/file_response.h"
#include "media/file_type.h"
#include "media/image_sniff.h"
#include "media/item_name.h"
#include "media/media_runtime.h"
#include "media/signed_access.h"
#include "routes.h"

namespace notes {
namespace {

using files::FileRow;
using media::MediaRuntime;

// Counted in code points, not bytes, so a long Chinese name is not cut inside a character.
constexpr std::size_t kMaxNameChars = 255;
constexpr std::int64_t kDefaultTextChars = 200000;
constexpr std::int64_t kMaxTextChars = 2000000;
constexpr int kSearchLimit = 500;

// State shared by the file handlers of one App: the media runtime, held by reference, and the
// manager of background imports. registerFileRoutes creates it before it adds the routes.
struct FileFeature {
  MediaRuntime& rt;
  files::ImportManager imports;
  explicit FileFeature(MediaRuntime& r) : rt(r), imports(r) {}
};
FileFeature& feature(const RequestContext& ctx) { return ctx.app.features.get<FileFeature>(); }

// Without a quota value the answer is 0, which leaves no room for new bytes.
std::int64_t fileQuota(App& app, Db& db, const std::string& user_id) {
  auto quota = quotaBytes(app, db, user_id, StorageKind::Files);
  return quota ? *quota : 0;
}

std::string lang(const RequestContext& ctx) {
  return files::requestLanguage(ctx.req.get_header_value("Accept-Language"));
}

// Progress lives in the import manager, not in the row, so it is looked up while the status is
// "importing" and passed on to fileJson.
nlohmann::json itemJson(const RequestContext& ctx, const FileRow& row) {
  std::optional<files::ImportProgress> progress;
  if (row.status == "importing") progress = feature(ctx).imports.progress(row.id);
  return files::fileJson(feature(ctx).rt, row, progress, lang(ctx));
}

// A folder of this user, or 404. Empty id: the top level.
Result<std::optional<std::string>> targetFolder(Db& db, const std::string& user_id,
                                                const nlohmann::json& value) {
  // The result has two layers: an error means the request is refused, while success with an empty
  // optional means the top level. Null and "" both give the latter.
  if (value.is_null()) return std::optional<std::string>();
  if (!value.is_string()) return badRequest("invalid_parent", "parent_id must be a text or null.");
  std::string id = value.get<std::string>();
  if (id.empty()) return std::optional<std::string>();
  // loadFile filters by user, so another user's folder id answers 404 like one that does not
  // exist.
  TRY_ASSIGN(FileRow folder, files::loadFile(db, user_id, id));
  if (folder.kind != "folder") return badRequest("not_a_folder", "parent_id is not a folder.");
  return std::optional<std::string>(folder.id);
}

struct Usage {
  std::int64_t used = 0;
  std::int64_t count = 0;
};
// Counts rows of kind 'file' in whatever status. A running import is therefore part of `count`,
// but adds no bytes while its stored size is 0.
Usage fileUsage(Db& db, const std::string& user_id) {
  Usage u;
  auto st = db.query(
      "SELECT coalesce(sum(size), 0), count(*) FROM files WHERE user_id = ? AND kind = 'file'",
      user_id);
  if (st.next()) {
    u.used = st.i64(0);
    u.count = st.i64(1);
  }
  return u;
}

// Bytes the user may still add: quota minus what is stored and what running transfers announced.
std::int64_t roomLeft(RequestContext& ctx) {
  std::int64_t quota = fileQuota(ctx.app, ctx.db, ctx.userId());
  // With a quota of 100, 60 stored and 30 reserved, 10 are left. The result goes below zero when
  // the quota was lowered under what is already stored, so callers compare it and don't treat it
  // as a size.
  return quota - fileUsage(ctx.db, ctx.userId()).used -
         feature(ctx).rt.transfers.reservedBytes(ctx.userId());
}

Error tooManyTransfers() {
  return Error{429, "too_many_transfers",
               "Too many uploads and imports are running. Wait for some to finish."};
}

Error fileTooLarge(std::int64_t max) {
  return Error{413, "file_too_large",
               "The file is larger than the limit of " + std::to_string(max) + " bytes."};
}

// Answers in one of two ways. A `q` that is not blank searches the names in every folder of the
// user and leaves `folder` null and `path` empty; otherwise the direct children of one folder are
// listed. Both add the usage figures.
Result<Answer> list(RequestContext& ctx) {
  Db& db = ctx.db;
  nlohmann::json items = nlohmann::json::array();
  nlohmann::json folder = nullptr;
  nlohmann::json path = nlohmann::json::array();
  auto q = ctx.query("q");
  if (q && !trim(*q).empty()) {
    // instr compares plain text, so % and _ in the search have no special meaning, unlike with
    // LIKE. `f.kind = 'file'` is 0 for folders and 1 for files, which puts folders first; seq
    // settles equal names so that the order is stable.
    auto st =
        db.query(std::string("SELECT ") + files::kFileColumns +
                     " FROM files f WHERE f.user_id = ? AND instr(lower(f.name), lower(?)) > 0"
                     " ORDER BY f.kind = 'file', lower(f.name), f.seq LIMIT ?",
                 ctx.userId(), trim(*q), kSearchLimit);
    while (st.next()) items.push_back(itemJson(ctx, files::readFileRow(st)));
    // The loop also ends when the query fails, so without this check a partial list would pass for
    // a full one.
    if (st.failed()) return st.error();
  } else {
    // Stays empty for the top level, which the query further down matches as ''.
    std::optional<std::string> parent;
    if (auto p = ctx.query("parent_id"); p && !p->empty()) {
      TRY_ASSIGN(parent, targetFolder(db, ctx.userId(), *p));
      // The id was not empty, so targetFolder returned a folder and `parent` is set. The walk
      // below starts there at depth 0: for a/b/c it finds c, b, a, and the descending depth gives
      // the path a, b, c, with the open folder last. The depth bound ends the recursion even if
      // parents formed a loop.
      folder = *parent;
      // From the folder up to the top, then reversed.
      auto up = db.query(
          "WITH RECURSIVE chain(id, name, parent_id, depth) AS ("
          " SELECT id, name, parent_id, 0 FROM files WHERE id = ? AND user_id = ?"
          " UNION ALL SELECT f.id, f.name, f.parent_id, c.depth + 1 FROM files f"
          " JOIN chain c ON f.id = c.parent_id WHERE f.user_id = ? AND c.depth < 256)"
          " SELECT id, name FROM chain ORDER BY depth DESC",
          *parent, ctx.userId(), ctx.userId());
      while (up.next()) path.push_back({{"id", up.text(0)}, {"name", up.text(1)}});
      if (up.failed()) return up.error();
    }
    auto st = db.query(std::string("SELECT ") + files::kFileColumns +
                           " FROM files f WHERE f.user_id = ? AND ifnull(f.parent_id, '') = ?"
                           " ORDER BY f.kind = 'file', lower(f.name), f.seq",
                       ctx.userId(), parent.value_or(""));
    while (st.next()) items.push_back(itemJson(ctx, files::readFileRow(st)));
    if (st.failed()) return st.error();
  }
  Usage usage = fileUsage(db, ctx.userId());
  return ok({{"folder", folder},
             {"path", path},
             {"items", items},
             {"usage",
              {{"used_bytes", usage.used},
               {"quota_bytes", fileQuota(ctx.app, db, ctx.userId())},
               {"count", usage.count},
               {"max_file_bytes", feature(ctx).rt.maxFileBytes}}}});
}

Result<std::string> nameFrom(const nlohmann::json& body) {
  if (!body.contains("name") || !body["name"].is_string())
    return badRequest("invalid_name", "name must be a text.");
  // Cleaned first and cut afterwards, so characters that cleaning removes don't use up the length
  // limit.
  std::string name = media::cleanItemName(body["name"].get<std::string>(), "");
  if (name.empty()) return badRequest("invalid_name", "The name is empty.");
  return std::string(prefixCodePoints(name, kMaxNameChars));
}

Result<Answer> createFolder(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(std::string name, nameFrom(body));
  // The transaction begins before the parent is checked and the name is chosen, so that both
  // belong to the same unit of work as the insert. An early return leaves it uncommitted.
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  TRY_ASSIGN(auto parent,
             targetFolder(ctx.db, ctx.userId(), body.value("parent_id", nlohmann::json(nullptr))));
  // A taken name is no error: the folder gets a numbered name, and the answer carries the one that
  // was stored.
  TRY_ASSIGN(std::string unique, files::uniqueName(ctx.db, ctx.userId(), parent, name));
  FileRow row;
  row.id = media::newMediaId();
  row.userId = ctx.userId();
  row.parentId = parent;
  row.kind = "folder";
  row.name = unique;
  row.status = "ready";
  row.createdAt = row.updatedAt = nowMs();
  TRY(files::insertFile(ctx.db, row));
  TRY(tx.commit());
  return created(itemJson(ctx, row));
}

// Renames or moves one item. Each branch changes only the fields of `row`; the shared UPDATE at
// the end writes name and parent together, because a move may have to change the name as well.
Result<Answer> patchItem(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  TRY_ASSIGN(FileRow row, files::loadFile(ctx.db, ctx.userId(), ctx.param("id")));
  bool hasName = body.contains("name"), hasParent = body.contains("parent_id");
  // Equal flags mean both fields or neither. A null parent_id counts as present, since it asks for
  // a move to the top level.
  if (hasName == hasParent) return badRequest("invalid_patch", "Send either name or parent_id.");
  if (hasName) {
    TRY_ASSIGN(std::string name, nameFrom(body));
    // An unchanged name skips the search. Otherwise the item's own id is left out of it, so the
    // item does not collide with itself.
    if (name != row.name) {
      TRY_ASSIGN(row.name, files::uniqueName(ctx.db, ctx.userId(), row.parentId, name, row.id));
    }
  } else {
    TRY_ASSIGN(auto parent, targetFolder(ctx.db, ctx.userId(), body["parent_id"]));
    if (parent != row.parentId) {
      // Only folders can have something below them, and the top level lies below nothing, so other
      // moves need no cycle check.
      if (parent && row.kind == "folder") {
        // The target must not be the folder itself or anything below it.
        auto below = ctx.db.query(
            "WITH RECURSIVE chain(id, depth) AS (SELECT ?, 0 UNION ALL"
            " SELECT f.parent_id, c.depth + 1 FROM files f JOIN chain c ON f.id = c.id"
            " WHERE f.parent_id IS NOT NULL AND c.depth < 256)"
            " SELECT 1 FROM chain WHERE id = ?",
            *parent, row.id);
        // The query climbs from the target towards the top and looks for the moved folder. Moving
        // A into A/B visits B, then A, and finds a match. Because the target itself is the first
        // entry, moving A into A is caught too.
        bool cycle = below.next();
        if (below.failed()) return below.error();
        if (cycle)
          return conflict("move_cycle", "A folder can't be moved into itself or its subfolders.");
      }
      row.parentId = parent;
      // The target folder may already hold this name, so a moved "a.txt" can arrive as "a
      // (2).txt".
      TRY_ASSIGN(row.name, files::uniqueName(ctx.db, ctx.userId(), row.parentId, row.name, row.id));
    }
  }
  row.updatedAt = nowMs();
  TRY(ctx.db.run("UPDATE files SET name = ?, parent_id = ?, updated_at = ? WHERE id = ?", row.name,
                 row.parentId, row.updatedAt, row.id));
  TRY(tx.commit());
  return ok(itemJson(ctx, row));
}

Result<Answer> deleteItem(RequestContext& ctx) {
  // Filled inside the transaction and used after it: once the rows are deleted, the ids of the
  // children can no longer be queried.
  std::vector<std::string> removed;
  {
    TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
    TRY_ASSIGN(FileRow row, files::loadFile(ctx.db, ctx.userId(), ctx.param("id")));
    // The tree starts with the item itself, so a single file and a folder with nested content take
    // the same path.
    auto st = ctx.db.query(
        "WITH RECURSIVE tree(id) AS (SELECT ? UNION ALL"
        " SELECT f.id FROM files f JOIN tree t ON f.parent_id = t.id)"
        " SELECT f.id, f.status FROM files f JOIN tree t ON f.id = t.id",
        row.id);
    while (st.next()) {
      removed.push_back(st.text(0));
      // A running import has to be told to stop, since deleting its row alone does not end the
      // download.
      if (st.text(1) == "importing") feature(ctx).imports.cancel(st.text(0));
    }
    if (st.failed()) return st.error();
    // Children go with their folder (ON DELETE CASCADE).
    TRY(ctx.db.run("DELETE FROM files WHERE id = ? AND user_id = ?", row.id, ctx.userId()));
    TRY(tx.commit());
  }
  // Bytes are removed after the commit, so a failed transaction does not leave rows whose files
  // are gone. Folders have ids in the list as well but no stored bytes; unlink fails for them and
  // the result is ignored.
  for (const auto& id : removed) ::unlink(files::blobPath(feature(ctx).rt, id).c_str());
  return noContent();
}

// Returns the beginning of a text file as UTF-8. It reads a bounded number of bytes, decides on
// the encoding from them, and then cuts to the requested number of characters.
Result<Answer> text(RequestContext& ctx) {
  TRY_ASSIGN(FileRow row, files::loadFile(ctx.db, ctx.userId(), ctx.param("id")));
  if (row.kind != "file" || row.status != "ready")
    return conflict("not_ready", "The file isn't ready yet.");
  auto kind = media::previewKind(row.mime);
  if (!kind || *kind != "text")
    return Error{415, "unsupported_type", "This file can't be shown as text."};
  std::int64_t max = kDefaultTextChars;
  if (auto m = ctx.query("max")) {
    auto v = parseInt(*m);
    if (!v || *v < 1) return badRequest("invalid_max", "max must be a positive number.");
    // A larger request is lowered to the cap and not refused: max=5000000 is treated as 2000000.
    max = std::min(*v, kMaxTextChars);
  }
  // Four bytes per character at most, plus one more character to know whether text was cut.
  std::size_t want = static_cast<std::size_t>(max) * 4 + 4;
  std::string bytes;
  {
    std::FILE* f = std::fopen(files::blobPath(feature(ctx).rt, row.id).c_str(), "rb");
    // The row and the bytes are stored separately, so the file on disk can be missing although the
    // row says "ready".
    if (!f) return notFound("The stored file is gone.");
    // The buffer is no larger than the recorded size, so a small file does not allocate the full
    // limit. The second resize trims it to what was really read.
    bytes.resize(std::min<std::size_t>(want, static_cast<std::size_t>(row.size)));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  // Text that is not UTF-8 is most often a Chinese Windows text file.
  // (A UTF-8 character cut by the read limit at the very end is no sign of another encoding.)
  std::string valid = validUtf8(bytes);
  bool whole = static_cast<std::int64_t>(bytes.size()) >= row.size;
  // Bytes lost in validation point to another encoding. After a cut read up to three may be
  // missing, because an unfinished UTF-8 character has at most three bytes. With 800004 bytes
  // read, 800002 valid ones still count as UTF-8, while 799990 lead to decoding as gb18030.
  if (valid.size() + (whole ? 0 : 3) < bytes.size())
    valid = validUtf8(enrich::decodeToUtf8(bytes, "gb18030"));
  // The first test sees more characters than asked for. The second covers a read that filled the
  // limit while the file goes on, even if decoding left fewer characters.
  bool truncated = codePointCount(valid) > static_cast<std::size_t>(max) ||
                   (bytes.size() == want && static_cast<std::int64_t>(want) < row.size);
  std::string shown(prefixCodePoints(valid, static_cast<std::size_t>(max)));
  return ok({{"text", shown}, {"truncated", truncated}});
}

// GET /files/{id}/download?v=download|inline, signed or with the bearer token.
Status download(RequestContext& ctx) {
  const std::string id = ctx.param("id");
  // Looked up by id alone, because a signed link comes without a logged-in user. The owner found
  // here is then what the access check below is made against.
  auto st = ctx.db.query(std::string("SELECT ") + files::kFileColumns +
                             ", u.status FROM files f JOIN users u ON u.id = f.user_id"
                             " WHERE f.id = ?",
                         id);
  if (!st.next()) return st.failed() ? Status(st.error()) : Status(notFound());
  FileRow row = files::readFileRow(st);
  // kFileColumns fills columns 0 to 12, so the owner's status is column 13. Files of an owner who
  // is not active answer like missing ones.
  if (st.text(13) != "active") return notFound();
  std::string variant = ctx.query("v").value_or("download");
  if (variant != "download" && variant != "inline")
    return badRequest("invalid_variant", "v must be download or inline.");

  // Checks the same four values that fileJson passes to signedQuery, so both places must change
  // together. It comes before the readiness check, so a refused caller does not learn the state of
  // the file.
  TRY_ASSIGN(bool bearer, media::authorizeMediaRead(
                              ctx, feature(ctx).rt.signer, {"file", row.id, row.userId, variant},
                              "This download link is invalid or has expired."));
  if (row.kind != "file" || row.status != "ready")
    return conflict("not_ready", "The file isn't ready yet.");

  media::ServedFile file;
  file.path = files::blobPath(feature(ctx).rt, row.id);
  file.name = row.name;
  // Only answers to signed links are marked cacheable, not those that needed the bearer token.
  file.cacheable = !bearer;
  // Asking for inline display of a type that may not be shown that way is no error; the file is
  // sent as an attachment.
  bool inlineOk = variant == "inline" && media::servableInline(row.mime);
  file.disposition = inlineOk ? media::Disposition::kInline : media::Disposition::kAttachment;
  file.mime = row.mime.empty() ? "application/octet-stream" : row.mime;
  return media::sendStoredFile(ctx, file);
}

// A refused upload's body has not been read. Closing with it unread makes the kernel reset the
// connection, and a browser then often reports a network failure instead of the answer, so
// small bodies are read and dropped first; only large ones cost a closed connection.
constexpr std::int64_t kDrainLimitBytes = 16 * 1024 * 1024;

// Passes `error` through unchanged, so callers can return the result directly. What differs is the
// connection: a declared size up to the limit is read and dropped, an unknown size is read up to
// the limit, and a larger declared size is not read at all.
Error refuseUnread(RequestContext& ctx, const ContentReader& reader,
                   std::optional<std::int64_t> declared, Error error) {
  if (declared && *declared <= kDrainLimitBytes) {
    reader([](const char*, size_t) { return true; });
  } else if (!declared) {
    // Chunked: the size is only known by reading, so read up to the limit.
    std::int64_t seen = 0;
    // The callback returns false once the limit is passed, which makes the reader stop early and
    // report false. Unread bytes then remain, so the connection has to close.
    bool whole = reader([&seen](const char*, size_t n) {
      seen += static_cast<std::int64_t>(n);
      return seen <= kDrainLimitBytes;
    });
    if (!whole) ctx.res.set_header("Connection", "close");
  } else {
    ctx.res.set_header("Connection", "close");
  }
  return error;
}

// POST /files/upload?name=&parent_id= with the file's bytes as the body.
Result<Answer> upload(RequestContext& ctx, const ContentReader& reader) {
  // Checks run from cheap to costly before the first byte is read: header, size limit, folder,
  // quota, disk, transfer slot. Then the body goes to a temporary file, and only a complete one
  // gets a row and its final place.
  MediaRuntime& rt = feature(ctx).rt;
  auto declaredText = ctx.req.get_header_value("Content-Length");
  auto declared = parseInt(declaredText);
  // A missing, unreadable or negative length is refused, because the quota check and the
  // reservation need a size in advance. It is passed on as unknown, so refuseUnread finds out by
  // reading.
  if (declaredText.empty() || !declared || *declared < 0)
    return refuseUnread(ctx, reader, std::nullopt,
                        Error{411, "length_required", "The upload needs a Content-Length header."});
  if (*declared > rt.maxFileBytes)
    return refuseUnread(ctx, reader, declared, fileTooLarge(rt.maxFileBytes));

  std::string name = media::cleanItemName(ctx.query("name").value_or(""), "");
  // A missing name, or one that is empty after cleaning, gets a placeholder in the request's
  // language. Uploads are not refused for it, unlike new folders and renames.
  if (name.empty()) name = lang(ctx) == "en" ? "Untitled" : "未命名";
  name = std::string(prefixCodePoints(name, kMaxNameChars));
  std::optional<std::string> parent;
  if (auto p = ctx.query("parent_id"); p && !p->empty()) {
    auto folder = targetFolder(ctx.db, ctx.userId(), *p);
    if (!folder) return refuseUnread(ctx, reader, declared, folder.error());
    parent = *folder;
  }
  // An upload that fits exactly is accepted: with 10 bytes left, 10 pass and 11 do not.
  if (roomLeft(ctx) < *declared)
    return refuseUnread(ctx, reader, declared,
                        media::insufficientStorage("Your file storage is full."));
  if (auto room = rt.checkDiskRoom(*declared); !room)
    return refuseUnread(ctx, reader, declared, room.error());
  // Reserves the announced bytes for as long as `slot` lives, which is until this function
  // returns. roomLeft in parallel requests subtracts them.
  auto slot = rt.transfers.tryAcquire(ctx.userId(), *declared);
  if (!slot) return refuseUnread(ctx, reader, declared, tooManyTransfers());
  // From here on a failure happens mid-body: the rest is not read.
  ctx.res.set_header("Connection", "close");

  media::PartialFile partial(rt.newTempPath());
  TRY(partial.open());
  std::string head;
  std::int64_t received = 0;
  bool overflow = false, writeFailed = false;
  bool complete = reader([&](const char* data, size_t n) {
    received += static_cast<std::int64_t>(n);
    if (received > *declared) {  // never more than announced (and checked above)
      overflow = true;
      return false;
    }
    // Collects the first bytes of the file across as many pieces as it takes; guessFileMime needs
    // them after the transfer.
    if (head.size() < media::kSniffBytes)
      head.append(data, std::min(n, media::kSniffBytes - head.size()));
    if (!partial.append(data, n)) {
      writeFailed = true;
      return false;
    }
    return true;
  });
  // Both flags also make the reader stop early, so they are tested before the general
  // "interrupted" answer, which would otherwise hide the real reason.
  if (writeFailed) return media::insufficientStorage("The server could not store the file.");
  if (overflow) return fileTooLarge(rt.maxFileBytes);
  if (!complete || received != *declared)
    return badRequest("upload_incomplete", "The upload was interrupted.");
  TRY(partial.finish());

  // Opened after the whole body has arrived, so a slow client does not hold a transaction open.
  // State checked before the transfer may have changed meanwhile, hence the second look at quota
  // and folder.
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  // Parallel transfers reserved their room, so this only fails when the quota was lowered.
  if (fileQuota(ctx.app, ctx.db, ctx.userId()) < fileUsage(ctx.db, ctx.userId()).used + received)
    return media::insufficientStorage("Your file storage is full.");
  if (parent) TRY(files::loadFile(ctx.db, ctx.userId(), *parent));  // still there?
  FileRow row;
  row.id = media::newMediaId();
  row.userId = ctx.userId();
  row.parentId = parent;
  row.kind = "file";
  // The name is settled here and not before the transfer, because another item may have taken it
  // in the meantime.
  TRY_ASSIGN(row.name, files::uniqueName(ctx.db, ctx.userId(), parent, name));
  row.mime = media::guessFileMime(row.name, head);
  row.size = received;
  row.status = "ready";
  row.createdAt = row.updatedAt = nowMs();
  // The order matters: insert the row, move the bytes into place, commit. If the move fails, the
  // row is not committed; if the commit fails, the moved file is removed again. Neither is left
  // without the other.
  TRY(files::insertFile(ctx.db, row));
  TRY(partial.keepAs(files::blobPath(rt, row.id)));
  if (auto st = tx.commit(); !st) {
    ::unlink(files::blobPath(rt, row.id).c_str());
    return st.error();
  }
  // The body was read to its end, so the connection can serve another request and the earlier
  // "close" is withdrawn.
  ctx.res.headers.erase("Connection");
  return created(itemJson(ctx, row));
}

// Whether a host name can only reach refused addresses (answered at once instead of failing
// later in the background; the connection itself is checked again when it is made).
bool resolvesOnlyToBlocked(const std::string& host, fetch::AddressRule rule) {
  // A literal address that the rule allows is settled here, without a lookup.
  if (fetch::addressTextAllowed(host, rule)) return false;
  addrinfo hints{};
  // Asking for one socket type keeps getaddrinfo from listing an address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    // A literal address that is refused, or a name that does not resolve (left to the import).
    sockaddr_storage probe{};
    return ::inet_pton(AF_INET, host.c_str(), &reinterpret_cast<sockaddr_in&>(probe).sin_addr) ==
               1 ||
           ::inet_pton(AF_INET6, host.c_str(), &reinterpret_cast<sockaddr_in6&>(probe).sin6_addr) ==
               1;
  }
  // One allowed address is enough to let the import go on: a name with a private and a public
  // address gives false.
  bool allBlocked = true;
  for (addrinfo* a = found; a; a = a->ai_next)
    if (fetch::addressAllowed(a->ai_addr, rule)) allBlocked = false;
  ::freeaddrinfo(found);
  return allBlocked;
}

Result<Answer> importUrl(RequestContext& ctx) {
  // Answers as soon as the import is recorded; the download itself runs in the background. Address
  // checks and the host lookup come before the transaction, so a slow lookup does not hold it
  // open.
  MediaRuntime& rt = feature(ctx).rt;
  TRY_ASSIGN(auto body, ctx.jsonObject());
  if (!body.contains("url") || !body["url"].is_string())
    return badRequest("invalid_url", "url must be an http or https address.");
  auto url = fetch::parseHttpUrl(trim(body["url"].get<std::string>()));
  if (!url) return badRequest("invalid_url", "url must be an http or https address.");
  if (resolvesOnlyToBlocked(url->host, rt.fetchRule))
    return badRequest("blocked_url",
                      "This address can't be imported (private or reserved network).");

  // Kept apart from `name`, because the job must know whether the user chose the name or it was
  // derived from the address.
  std::string givenName;
  if (body.contains("name") && body["name"].is_string())
    givenName = media::cleanItemName(body["name"].get<std::string>(), "");
  std::string name = givenName;
  if (name.empty()) name = media::cleanItemName(fetch::lastPathSegment(*url), url->host);
  name = std::string(prefixCodePoints(name, kMaxNameChars));

  // The size is unknown until the download runs: the import holds all the room it may fill, so
  // parallel imports cannot each count the same free space; the end checks the quota again.
  const std::int64_t quota = fileQuota(ctx.app, ctx.db, ctx.userId());
  // Quota left after the stored files: a quota of 100 with 60 used gives 40. Other running
  // transfers are not subtracted at this point.
  const std::int64_t stored = quota - fileUsage(ctx.db, ctx.userId()).used;
  // Called with 0 because the size of the download is not known yet.
  TRY(rt.checkDiskRoom(0));
  std::int64_t room = 0;
  auto slot = rt.transfers.tryReserveRoom(ctx.userId(), stored, rt.maxFileBytes, room);
  // `room` is filled by the call and tells two refusals apart: without a slot, a negative value
  // means too many transfers, and another value means no space.
  if (!slot && room < 0) return tooManyTransfers();
  if (!slot) return media::insufficientStorage("Your file storage is full.");

  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  TRY_ASSIGN(auto parent,
             targetFolder(ctx.db, ctx.userId(), body.value("parent_id", nlohmann::json(nullptr))));
  FileRow row;
  row.id = media::newMediaId();
  row.userId = ctx.userId();
  row.parentId = parent;
  row.kind = "file";
  TRY_ASSIGN(row.name, files::uniqueName(ctx.db, ctx.userId(), parent, name));
  // Size, mime and error code keep their empty defaults, as nothing has been downloaded yet. The
  // "importing" status makes itemJson add progress, and deleteItem cancel the job.
  row.status = "importing";
  row.sourceUrl = url->url;
  row.createdAt = row.updatedAt = nowMs();
  TRY(files::insertFile(ctx.db, row));
  // Committed before the job starts, so that the background work finds its row. An error up to
  // here returns without a job.
  TRY(tx.commit());

  files::ImportJob job;
  job.fileId = row.id;
  job.userId = row.userId;
  job.url = url->url;
  job.nameGiven = !givenName.empty();
  // The import may fill just what was reserved. If that is less than the general file limit, the
  // quota is the reason, and the flag records it: with a limit of 1000 and room for 200, it is
  // true.
  job.maxBytes = room;
  job.limitedByQuota = room < rt.maxFileBytes;
  job.quotaBytes = quota;
  // The reservation moves into the import and so outlives this request. The job must be filled in
  // completely beforehand, since it is handed over here.
  feature(ctx).imports.start(std::move(job), std::move(slot));
  return created(itemJson(ctx, row));
}

}  // namespace

static void registerFileRoutes(Router& router) {
  App& app = router.app();
  // Must come before a handler runs, because feature() fetches this object from the App. The App
  // keeps it, and the stop hook below holds a reference to it.
  FileFeature& state = app.features.emplace<FileFeature>(MediaRuntime::of(app));
  MediaRuntime& rt = state.rt;
  router.get("/files", Access::Read, list);
  router.post("/files/folders", Access::Write, createFolder);
  // Uploads may be as large as the largest file (other routes keep the JSON cap).
  router.stream("POST", "/files/upload", Access::Write, upload,
                static_cast<std::size_t>(rt.maxFileBytes) + 1024 * 1024);
  router.post("/files/import", Access::Write, importUrl);
  router.patch("/files/:id", Access::Write, patchItem);
  router.del("/files/:id", Access::Write, deleteItem);
  router.get("/files/:id/text", Access::Read, text);
  // Public, because signed links carry no login; the handler does its own access check.
  router.raw("GET", "/files/:id/download", Access::Public, download);

  // Lets code outside the file routes ask for a user's totals without knowing the table. It uses
  // the same sums as the quota checks here.
  app.hooks.fileStorage = [](Db& db, const std::string& userId) {
    Usage u = fileUsage(db, userId);
    return StorageTotals{u.used, u.count};
  };
  // Imports that were running when the server last stopped cannot resume. Settled before the
  // server listens, so that no new import is caught by it.
  if (auto db = app.db.acquire())
    (void)(*db)->run(
        "UPDATE files SET status = 'failed', error_code = 'interrupted' WHERE status = "
        "'importing'");
  // Stops the background imports when the server stops; without it they would have no part in the
  // shutdown.
  app.hooks.onStop.push_back([&state] { state.imports.stopAll(); });
}

const RouteRegistrar kRoutes{{"files", registerFileRoutes}};

}  // namespace notes
