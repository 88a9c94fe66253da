// Notes: listing and search, reading, creating, changing, moving, the trash,
// the source link, and classification (not available in this server).
#include "core/clock.h"
#include "core/json_util.h"
#include "core/text.h"
#include "http/pagination.h"
#include "http/router.h"
#include "notes/excerpt.h"
#include "notes/note_record.h"
#include "notes/note_search.h"
#include "notes/note_store.h"
#include "notes/source_apps.h"
#include "routes.h"

namespace notes {

namespace {

bool mayRead(const RequestContext& ctx) { return ctx.user().hasScope("read"); }

constexpr size_t kMaxTitle = 500;  // code points

bool oneOf(const std::string& v, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed) {
    if (v == a) return true;
  }
  return false;
}

bool hasAsciiLetter(const std::string& s) {
  for (char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

// How a search finds its candidates. An index answers a rare term at once,
// but turning a common term's hits into a set costs more than walking the
// newest notes and testing each, which stops as soon as a page is full. So a
// quick capped count decides: the rarest index term below the cap is used,
// otherwise every term is tested row by row.
struct SearchPlan {
  // None means that no index narrows the candidates. Trigram goes with SearchQuery::indexed and
  // `notes_fts`, Characters with charTokens and `notes_cjk`.
  enum Index { None, Trigram, Characters } index = None;
};

constexpr int64_t kIndexedHitsCap = 2000;

// Counts at most kIndexedHitsCap + 1 hits, so 2001 stands for "more than the cap". count(*) gives
// a row even for no hits, so a missing row is an error.
Result<int64_t> cappedHits(Db& db, const char* sql, const std::string& expr) {
  auto st = db.query(sql, expr, kIndexedHitsCap + 1);
  if (!st.next()) return st.error();
  return st.i64(0);
}

Result<SearchPlan> planSearch(Db& db, const SearchQuery& search) {
  SearchPlan plan;
  // Starts one above the cap, so an index qualifies with up to 2000 hits and is passed over at
  // 2001. With 1500 trigram hits and 40 character hits the second wins; on a tie the trigram index
  // stays, as the test is strict. An empty query leaves the plan at None.
  int64_t best = kIndexedHitsCap + 1;
  if (!search.indexed.empty()) {
    TRY_ASSIGN(auto hits, cappedHits(db,
                                     "SELECT count(*) FROM (SELECT 1 FROM notes_fts WHERE "
                                     "notes_fts MATCH ?1 LIMIT ?2)",
                                     ftsExpression(search.indexed)));
    if (hits < best) {
      best = hits;
      plan.index = SearchPlan::Trigram;
    }
  }
  if (!search.charTokens.empty()) {
    TRY_ASSIGN(auto hits, cappedHits(db,
                                     "SELECT count(*) FROM (SELECT 1 FROM notes_cjk WHERE "
                                     "notes_cjk MATCH ?1 LIMIT ?2)",
                                     ftsExpression(search.charTokens)));
    if (hits < best) {
      best = hits;
      plan.index = SearchPlan::Characters;
    }
  }
  return plan;
}

// Builds one SELECT from the filters, with each `?` bound by position: a clause and its parameters
// must be added together and in the same order. The plan must be known first, since it decides the
// form of the user, status and ORDER BY parts.
Result<Answer> listNotes(RequestContext& ctx) {
  TRY_ASSIGN(auto limit, readLimit(ctx, 50, 200));
  TRY_ASSIGN(auto cursor, readCursor(ctx));
  SearchQuery search = parseSearch(ctx.query("q").value_or(""));
  TRY_ASSIGN(auto plan, planSearch(ctx.db, search));
  // With an index plan the few candidate rows are fetched by row number and
  // sorted; "+" keeps SQLite from walking a whole index on the user instead.
  const bool byIndex = plan.index != SearchPlan::None;
  std::string sql = std::string("SELECT ") + kNoteColumns + " FROM notes n WHERE " +
                    (byIndex ? "+n.user_id" : "n.user_id") + " = ?";
  std::vector<Param> params{ctx.userId()};
  auto status = ctx.query("status");
  if (status && !status->empty()) {
    if (!oneOf(*status, {"inbox", "filed", "archived", "trash"})) {
      return badRequest("invalid_request", "`status` must be inbox, filed, archived or trash.");
    }
    sql += byIndex ? " AND +n.status = ?" : " AND n.status = ?";
    params.emplace_back(*status);
  } else {
    sql += " AND n.status <> 'trash'";
  }
  if (auto kind = ctx.query("kind"); kind && !kind->empty()) {
    if (!oneOf(*kind, {"memo", "clip", "doc", "folder"})) {
      return badRequest("invalid_request", "`kind` must be memo, clip, doc or folder.");
    }
    sql += " AND n.kind = ?";
    params.emplace_back(*kind);
  }
  if (auto app = ctx.query("app"); app && !app->empty()) {
    sql += " AND n.source_app = ?";
    params.emplace_back(*app);
  }
  const auto tagFilter = ctx.queryAll("tag");
  if (tagFilter.size() > 20) return badRequest("invalid_request", "At most 20 `tag` filters.");
  // Each tag adds its own EXISTS, so a note must carry every tag named. Empty values are skipped
  // but count towards the 20.
  for (const auto& tag : tagFilter) {
    if (tag.empty()) continue;
    sql += " AND EXISTS (SELECT 1 FROM note_tags t WHERE t.note_seq = n.seq AND t.name = ?)";
    params.emplace_back(tag);
  }
  if (plan.index == SearchPlan::Trigram) {
    sql += " AND n.seq IN (SELECT rowid FROM notes_fts WHERE notes_fts MATCH ?)";
    params.emplace_back(ftsExpression(search.indexed));
  } else if (plan.index == SearchPlan::Characters) {
    sql += " AND n.seq IN (SELECT rowid FROM notes_cjk WHERE notes_cjk MATCH ?)";
    params.emplace_back(ftsExpression(search.charTokens));
  }
  for (const auto& term : search.all) {
    // A trigram hit already proves that the whole term occurs. The character index proves only
    // that the single characters do: 汉字 also finds a note with 汉 and 字 far apart, so with that
    // plan the text is still tested.
    if (plan.index == SearchPlan::Trigram && search.isIndexed(term)) continue;
    // lower() copies the text; only terms with Latin letters need it.
    sql += hasAsciiLetter(term)
               ? " AND (instr(lower(n.title), ?) > 0 OR instr(lower(n.body_md), ?) > 0)"
               : " AND (instr(n.title, ?) > 0 OR instr(n.body_md, ?) > 0)";
    params.emplace_back(term);
    params.emplace_back(term);
  }
  if (cursor) {
    // Continues after the last row of the previous page, in the ORDER BY order. After updated_at
    // 900 and seq 7 come the rows at 900 with seq 6 or less, then those older than 900; without
    // seq, notes changed in the same millisecond could be skipped or repeated.
    sql += " AND (n.updated_at < ? OR (n.updated_at = ? AND n.seq < ?))";
    params.emplace_back(cursor->primary);
    params.emplace_back(cursor->primary);
    params.emplace_back(cursor->secondary);
  }
  sql += byIndex ? " ORDER BY +n.updated_at DESC, +n.seq DESC LIMIT ?"
                 : " ORDER BY n.updated_at DESC, n.seq DESC LIMIT ?";
  // One row more than asked shows whether another page exists. With a limit of 50, a 51st row is
  // dropped below and the cursor is made from the 50th, the last one sent.
  params.emplace_back(static_cast<int64_t>(limit) + 1);

  std::vector<NoteRow> rows;
  {
    auto st = ctx.db.queryWith(sql, params);
    while (st.next()) rows.push_back(readNoteRow(st));
    if (st.failed()) return st.error();
  }
  const bool more = rows.size() > static_cast<size_t>(limit);
  if (more) rows.pop_back();
  std::vector<std::string> snippets;
  if (!search.empty()) {
    for (const auto& r : rows) snippets.push_back(searchSnippet(r, search));
  }
  nlohmann::json page = {{"items", noteSummaries(ctx.app, ctx.db, rows, snippets)}};
  if (more) page["next_cursor"] = encodeCursor({rows.back().updatedAt, rows.back().seq});
  return ok(page);
}

Result<Answer> getNote(RequestContext& ctx) {
  TRY_ASSIGN(auto row, loadNote(ctx.db, ctx.userId(), ctx.param("id")));
  return ok(noteJson(ctx.app, ctx.db, row));
}

// Trims before counting, so outer spaces don't use up the limit. A missing title comes back as an
// empty string, which is why patchNote() calls this only when the member is present.
Result<std::string> readTitle(const nlohmann::json& body) {
  TRY_ASSIGN(auto title, optionalString(body, "title"));
  std::string t = trim(title.value_or(""));
  if (codePointCount(t) > kMaxTitle) {
    return badRequest("invalid_request", "A title can have at most 500 characters.");
  }
  return t;
}

Result<Answer> createNoteRoute(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  NewNote note;
  TRY_ASSIGN(auto kind, optionalString(body, "kind"));
  note.kind = kind.value_or("memo");
  if (!oneOf(note.kind, {"memo", "clip", "doc", "folder"})) {
    return badRequest("invalid_request", "`kind` must be memo, clip, doc or folder.");
  }
  TRY_ASSIGN(note.title, readTitle(body));
  TRY_ASSIGN(auto md, optionalString(body, "body_md"));
  note.bodyMd = md.value_or("");
  TRY_ASSIGN(note.tags, readTags(body.value("tags", nlohmann::json())));
  TRY_ASSIGN(auto status, optionalString(body, "status"));
  note.status = status.value_or("inbox");
  if (!oneOf(note.status, {"inbox", "filed"})) {
    return badRequest("invalid_request", "`status` must be inbox or filed.");
  }
  TRY_ASSIGN(note.spaceId, optionalString(body, "space_id"));
  TRY_ASSIGN(note.parentId, optionalString(body, "parent_id"));
  // A space overrides the requested status: `inbox` with a `space_id` becomes `filed`. moveNote()
  // also files a note that gets a space, unless it's archived.
  if (note.spaceId) note.status = "filed";
  if (auto src = body.find("source"); src != body.end() && src->is_object()) {
    TRY_ASSIGN(auto app, optionalString(*src, "app"));
    TRY_ASSIGN(auto device, optionalString(*src, "device"));
    if (app && !app->empty()) {
      if (app->size() > 32) return badRequest("invalid_request", "`source.app` is too long.");
      note.sourceApp = *app;
    }
    note.sourceDevice = std::string(prefixCodePoints(device.value_or(""), 32));
  }
  TRY_ASSIGN(note.clientId, optionalString(body, "client_id"));
  if (note.clientId && (note.clientId->empty() || note.clientId->size() > 128)) {
    return badRequest("invalid_request", "`client_id` must be 1 to 128 characters.");
  }
  TRY_ASSIGN(auto made, createNote(ctx.app, ctx.db, ctx.userId(), note));
  Answer a = ok(noteJson(ctx.app, ctx.db, made.row));
  if (made.isNew) a.status = 201;
  return a;
}

// The note and its folder contents go to the trash together; restoring
// brings back what went with it.
Status trashSubtree(Db& db, const std::string& userId, const std::string& noteId, int64_t now) {
  // The walk starts at the note itself and follows parent_id down. UNION drops ids already found,
  // so it ends even if the links form a loop. Items already in the trash keep their own
  // trashed_at, which restoreSubtree() uses to tell them apart.
  TRY(db.run(
      "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT n.id FROM notes n JOIN sub ON "
      "n.parent_id = sub.id WHERE n.user_id = ?2) "
      "UPDATE notes SET status = 'trash', trashed_at = ?3, version = version + 1, updated_at = ?3 "
      "WHERE user_id = ?2 AND id IN (SELECT id FROM sub) AND status <> 'trash'",
      noteId, userId, now));
  return {};
}

// Restores only what lies below the note; patchNote() writes the note's own status and version
// afterwards. It must run before that update, which clears the trashed_at read here.
Status restoreSubtree(Db& db, const NoteRow& row, int64_t now) {
  int64_t trashedAt = 0;
  {
    auto st = db.query("SELECT trashed_at FROM notes WHERE seq = ?1", row.seq);
    if (!st.next()) return st.error();
    trashedAt = st.optI64(0).value_or(-1);
  }
  // The equal trashed_at picks the items that went to the trash in the same step. If a child was
  // deleted at 400 and its folder at 1000, restoring the folder matches 1000 and leaves the child
  // in the trash. Restored items get their status from their space, not the one they had before.
  TRY(db.run(
      "WITH RECURSIVE sub(id) AS (SELECT n.id FROM notes n WHERE n.parent_id = ?1 AND n.user_id = "
      "?2 "
      "UNION SELECT n.id FROM notes n JOIN sub ON n.parent_id = sub.id WHERE n.user_id = ?2) "
      "UPDATE notes SET status = CASE WHEN space_id IS NULL THEN 'inbox' ELSE 'filed' END, "
      "trashed_at = NULL, version = version + 1, updated_at = ?3 "
      "WHERE user_id = ?2 AND id IN (SELECT id FROM sub) AND status = 'trash' AND trashed_at = ?4",
      row.id, row.userId, now, trashedAt));
  // A note whose folder stays in the trash comes back at the top level.
  if (row.parentId) {
    auto st = db.query("SELECT status FROM notes WHERE id = ?1 AND user_id = ?2", *row.parentId,
                       row.userId);
    bool parentGone = !st.next() || st.text(0) == "trash";
    if (st.failed()) return st.error();
    if (parentGone) TRY(db.run("UPDATE notes SET parent_id = NULL WHERE seq = ?1", row.seq));
  }
  return {};
}

// Changes only the members present in the body. The body is parsed and checked first; then, in one
// transaction, the version is compared, the subtree is trashed or restored if needed, and the row
// and its tags are written. The notification and the answer come after the commit.
Result<Answer> patchNote(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto version, optionalInteger(body, "version"));
  if (!version) return badRequest("invalid_request", "`version` is required.");
  std::optional<std::string> title, bodyMd, status, visibility;
  std::optional<std::vector<std::string>> tags;
  if (body.contains("title")) {
    TRY_ASSIGN(title, readTitle(body));
  }
  TRY_ASSIGN(bodyMd, optionalString(body, "body_md"));
  if (body.contains("tags")) {
    TRY_ASSIGN(tags, readTags(body["tags"]));
  }
  TRY_ASSIGN(status, optionalString(body, "status"));
  if (status && !oneOf(*status, {"inbox", "filed", "archived", "trash"})) {
    return badRequest("invalid_request", "`status` must be inbox, filed, archived or trash.");
  }
  TRY_ASSIGN(visibility, optionalString(body, "visibility"));
  if (visibility && !oneOf(*visibility, {"private", "blog-candidate"})) {
    return badRequest("invalid_request", "`visibility` must be private or blog-candidate.");
  }
  const std::string& userId = ctx.userId();
  // Derived before the write lock is taken: other users' writes wait for nothing but the update.
  const std::optional<std::string> newExcerpt =
      bodyMd ? std::optional<std::string>(deriveExcerpt(*bodyMd)) : std::nullopt;
  NoteRow row;
  bool trashed = false;
  {
    TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
    TRY_ASSIGN(row, loadNote(ctx.db, userId, ctx.param("id")));
    // Compared inside the transaction, so no other write can come between this check and the
    // update. A client that read version 4 while the row is at 5 gets the conflict.
    if (*version != row.version) return versionConflict(ctx.app, ctx.db, row, mayRead(ctx));
    // A request with only a version changes nothing: no new version, no updated_at and no
    // notification.
    if (!title && !bodyMd && !tags && !status && !visibility) {
      return ok(changedNoteJson(ctx.app, ctx.db, row, mayRead(ctx)));
    }
    const int64_t now = nowMs();
    const std::string newStatus = status.value_or(row.status);
    // Runs only when the note enters or leaves the trash; `trash` sent for a note already there
    // leaves its contents alone and, through the coalesce() below, keeps its trashed_at.
    if (newStatus == "trash" && row.status != "trash") {
      TRY(trashSubtree(ctx.db, userId, row.id, now));
      trashed = true;
    } else if (newStatus != "trash" && row.status == "trash") {
      TRY(restoreSubtree(ctx.db, row, now));
    }
    // The update writes the full set of editable columns, so a member left out is filled from
    // `row`. `row` still holds the version from before the trash step: from 4, trashSubtree()
    // stores 5 and the update stores 5 again, not 6.
    nlohmann::json tagJson = tags ? nlohmann::json(*tags) : nlohmann::json::parse(row.tagsJson);
    const std::string newBody = bodyMd.value_or(row.bodyMd);
    // The trash step above may have raised the version already; this
    // request counts as one change either way.
    TRY(ctx.db.run(
        "UPDATE notes SET title = ?1, body_md = ?2, excerpt = ?3, tags = ?4, status = ?5, "
        "visibility = ?6, trashed_at = CASE WHEN ?5 = 'trash' THEN coalesce(trashed_at, ?7) ELSE "
        "NULL END, version = ?8, updated_at = ?7 WHERE seq = ?9",
        title.value_or(row.title), newBody, newExcerpt.value_or(row.excerpt), tagJson.dump(),
        newStatus, visibility.value_or(row.visibility), now, row.version + 1, row.seq));
    // note_tags repeats the names in the `tags` column for the tag filter of listNotes(), so both
    // must change in the same transaction. Old names go first, as the new list replaces them.
    if (tags) {
      TRY(ctx.db.run("DELETE FROM note_tags WHERE note_seq = ?1", row.seq));
      for (const auto& t : *tags) {
        TRY(ctx.db.run("INSERT INTO note_tags (note_seq, user_id, name) VALUES (?1, ?2, ?3)",
                       row.seq, userId, t));
      }
    }
    TRY(tx.commit());
  }
  // Sent after the transaction block, so no notification goes out for a change that failed to
  // commit.
  notify(ctx.app, ctx.db, trashed ? NoteEvent::Kind::Trashed : NoteEvent::Kind::Changed, userId,
         row.id);
  TRY_ASSIGN(auto fresh, loadNote(ctx.db, userId, row.id));
  return ok(changedNoteJson(ctx.app, ctx.db, fresh, mayRead(ctx)));
}

Result<Answer> deleteNote(RequestContext& ctx) {
  const std::string& userId = ctx.userId();
  std::string id;
  {
    TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
    TRY_ASSIGN(auto row, loadNote(ctx.db, userId, ctx.param("id")));
    id = row.id;
    // Deleting twice succeeds, but the second time nothing changes and nothing is notified, so the
    // first trashed_at stays.
    if (row.status == "trash") return noContent();
    TRY(trashSubtree(ctx.db, userId, row.id, nowMs()));
    TRY(tx.commit());
  }
  notify(ctx.app, ctx.db, NoteEvent::Kind::Trashed, userId, id);
  return noContent();
}

Result<Answer> moveNote(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto version, optionalInteger(body, "version"));
  TRY_ASSIGN(auto sortOrder, optionalInteger(body, "sort_order"));
  TRY_ASSIGN(auto spaceIn, optionalString(body, "space_id"));
  TRY_ASSIGN(auto parentId, optionalString(body, "parent_id"));
  const std::string& userId = ctx.userId();
  NoteRow row;
  {
    TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
    TRY_ASSIGN(row, loadNote(ctx.db, userId, ctx.param("id")));
    if (version && *version != row.version)
      return versionConflict(ctx.app, ctx.db, row, mayRead(ctx));
    // A body without `space_id` keeps the note's space. `parent_id` has no such fallback: left
    // out, it puts the note at the top level.
    const std::optional<std::string> spaceId = body.contains("space_id") ? spaceIn : row.spaceId;
    if (parentId) {
      if (*parentId == row.id) {
        return conflict("move_cycle", "Can't move an item into itself or one of its subfolders.");
      }
      // Putting a folder under its own descendant would close the parent links into a loop, cut
      // off from the top level.
      if (row.kind == "folder") {
        TRY_ASSIGN(auto below, subtreeIds(ctx.db, userId, row.id));
        if (std::find(below.begin(), below.end(), *parentId) != below.end()) {
          return conflict("move_cycle", "Can't move an item into itself or one of its subfolders.");
        }
      }
    }
    TRY(checkPlace(ctx.db, userId, spaceId, parentId));
    const bool placeChanged = spaceId != row.spaceId || parentId != row.parentId;
    int64_t order = row.sortOrder;
    if (sortOrder) {
      order = *sortOrder;
    } else if (placeChanged && spaceId) {
      // Puts the note last among its new siblings: orders 0 and 10 give 20, and an empty folder
      // gives -10 + 10 = 0. `IS` also matches a NULL parent, which `=` never does, so the top
      // level works too. The note itself and trashed items don't count.
      auto st = ctx.db.query(
          "SELECT coalesce(max(sort_order), -10) + 10 FROM notes WHERE user_id = ?1 AND "
          "space_id = ?2 AND parent_id IS ?3 AND status <> 'trash' AND seq <> ?4",
          userId, *spaceId, parentId, row.seq);
      if (!st.next()) return st.error();
      order = st.i64(0);
    }
    std::string status = row.status;
    // No space means inbox, even for an archived note. In a space, `archived` stays and other
    // statuses become `filed`; the update clears trashed_at to match.
    if (!spaceId) {
      status = "inbox";
    } else if (status != "archived") {
      status = "filed";
    }
    const int64_t now = nowMs();
    TRY(
        ctx.db.run("UPDATE notes SET space_id = ?1, parent_id = ?2, sort_order = ?3, status = ?4, "
                   "trashed_at = NULL, version = version + 1, updated_at = ?5 WHERE seq = ?6",
                   spaceId, parentId, order, status, now, row.seq));
    // space_id is stored on each item, so a change of space must reach the whole subtree. Within
    // the same space, the items below need no update.
    if (row.kind == "folder" && spaceId != row.spaceId) {
      // Everything inside a folder moves with it.
      TRY(ctx.db.run(
          "WITH RECURSIVE sub(id) AS (SELECT n.id FROM notes n WHERE n.parent_id = ?1 AND "
          "n.user_id = ?2 UNION SELECT n.id FROM notes n JOIN sub ON n.parent_id = sub.id WHERE "
          "n.user_id = ?2) UPDATE notes SET space_id = ?3, version = version + 1, updated_at = ?4 "
          "WHERE user_id = ?2 AND id IN (SELECT id FROM sub)",
          row.id, userId, spaceId, now));
    }
    TRY(tx.commit());
  }
  notify(ctx.app, ctx.db, NoteEvent::Kind::Changed, userId, row.id);
  TRY_ASSIGN(auto fresh, loadNote(ctx.db, userId, row.id));
  return ok(changedNoteJson(ctx.app, ctx.db, fresh, mayRead(ctx)));
}

Result<Answer> setSource(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto urlIn, optionalString(body, "url"));
  const auto link = findLink(trim(urlIn.value_or("")));
  if (!link || link->size() > 4096) {
    return badRequest("invalid_url",
                      "Invalid link. Enter a full address starting with http:// or https://.");
  }
  const std::string& userId = ctx.userId();
  NoteRow row;
  {
    TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
    TRY_ASSIGN(row, loadNote(ctx.db, userId, ctx.param("id")));
    // source_original_url is filled once and then kept, so after two changes it still holds the
    // first link. source_meta and enrich_status are reset because they belong to the link being
    // replaced.
    TRY(ctx.db.run(
        "UPDATE notes SET source_url = ?1, source_original_url = CASE WHEN source_original_url = "
        "'' THEN ?1 ELSE source_original_url END, source_app = ?2, source_meta = NULL, "
        "enrich_status = 'none', version = version + 1, updated_at = ?3 WHERE seq = ?4",
        *link, sourceAppForUrl(*link), nowMs(), row.seq));
    TRY(tx.commit());
  }
  notify(ctx.app, ctx.db, NoteEvent::Kind::SourceChanged, userId, row.id);
  TRY_ASSIGN(auto fresh, loadNote(ctx.db, userId, row.id));
  return ok(changedNoteJson(ctx.app, ctx.db, fresh, mayRead(ctx)));
}

Result<Answer> classify(RequestContext& ctx) {
  // Loaded only for its error: an unknown note gives 404 before the 501.
  TRY(loadNote(ctx.db, ctx.userId(), ctx.param("id")));
  return Error{501, "classifier_not_configured", "Auto-classification is not configured."};
}

}  // namespace

// The change routes ask for Write alone, so patchNote(), moveNote() and setSource() check
// mayRead() before they answer with a full note.
static void registerNoteRoutes(Router& router) {
  router.get("/notes", Access::Read, listNotes);
  router.post("/notes", Access::Write, createNoteRoute);
  router.get("/notes/:id", Access::Read, getNote);
  router.patch("/notes/:id", Access::Write, patchNote);
  router.del("/notes/:id", Access::Write, deleteNote);
  router.post("/notes/:id/move", Access::Write, moveNote);
  router.put("/notes/:id/source", Access::Write, setSource);
  router.post("/notes/:id/classify", Access::Write, classify);
}

const RouteRegistrar kRoutes{{"notes", registerNoteRoutes}};

}  // namespace notes
