/*
 * Inserts a note with its tags and offers the checks around it: tag parsing, whether a space and
 * folder exist for the user, the ids below a folder, and the conflict error. createNote opens its
 * transaction first, then looks for the client id, checks the place, picks a sort order and writes
 * the rows, so what it checked still holds at the insert. Listeners are told after the commit, and
 * the row handed back is read again once they have run. Errors leave each function early as a
 * Result or Status.
 */
#include "notes/note_store.h"

#include "core/clock.h"
#include "core/crypto.h"
#include "core/text.h"
#include "notes/excerpt.h"

namespace notes {

namespace {

constexpr size_t kMaxTags = 50;
constexpr size_t kMaxTagLength = 64;

// Has three outcomes: the row, an empty optional when this user has no such note, or the database
// error. The user id is part of the condition, so two users can use the same client id without
// meeting.
Result<std::optional<NoteRow>> findByClientId(Db& db, const std::string& userId,
                                              const std::string& clientId) {
  auto st = db.query(std::string("SELECT ") + kNoteColumns +
                         " FROM notes n WHERE n.user_id = ?1 AND n.client_id = ?2",
                     userId, clientId);
  if (st.next()) return std::optional<NoteRow>(readNoteRow(st));
  // next() is false at the end of the rows and on an error alike; failed() tells a missing note
  // from a broken query.
  if (st.failed()) return st.error();
  return std::optional<NoteRow>();
}

}  // namespace

Result<std::vector<std::string>> readTags(const nlohmann::json& value) {
  if (value.is_null()) return std::vector<std::string>();
  if (!value.is_array()) return badRequest("invalid_request", "`tags` must be a list of texts.");
  std::vector<std::string> out;
  for (const auto& t : value) {
    if (!t.is_string()) return badRequest("invalid_request", "`tags` must be a list of texts.");
    std::string name = trim(t.get<std::string>());
    if (name.empty()) continue;
    // Counted in code points after trimming, so 64 Chinese characters pass although they usually
    // take 192 bytes.
    if (codePointCount(name) > kMaxTagLength) {
      return badRequest("invalid_request", "A tag can have at most 64 characters.");
    }
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
  }
  // Blank and repeated names are gone by now: a list of 60 with 15 repeats counts as 45 and
  // passes.
  if (out.size() > kMaxTags)
    return badRequest("invalid_request", "A note can have at most 50 tags.");
  return out;
}

Error versionConflict(App& app, Db& db, const NoteRow& row, bool mayRead) {
  Error e = conflict("version_conflict", "This note was changed elsewhere.");
  if (mayRead) e.extra["current"] = noteJson(app, db, row);
  return e;
}

Status checkPlace(Db& db, const std::string& userId, const std::optional<std::string>& spaceId,
                  const std::optional<std::string>& parentId) {
  // A note without a space stands outside every tree, so a parent alone is refused and nothing
  // needs looking up.
  if (!spaceId) {
    if (parentId) return badRequest("invalid_request", "A folder needs its space.");
    return {};
  }
  {
    auto st = db.query("SELECT 1 FROM spaces WHERE id = ?1 AND user_id = ?2", *spaceId, userId);
    if (!st.next())
      return st.failed() ? Status(st.error()) : Status(notFound("This space doesn't exist."));
  }
  if (parentId) {
    // The space is part of the condition: a folder in another space counts as missing, which keeps
    // a note and its parent in one space.
    auto st = db.query(
        "SELECT 1 FROM notes WHERE id = ?1 AND user_id = ?2 AND space_id = ?3 AND kind = 'folder' "
        "AND status <> 'trash'",
        *parentId, userId, *spaceId);
    if (!st.next()) {
      return st.failed() ? Status(st.error()) : Status(notFound("This folder doesn't exist."));
    }
  }
  return {};
}

Result<std::vector<std::string>> subtreeIds(Db& db, const std::string& userId,
                                            const std::string& noteId) {
  std::vector<std::string> out;
  // UNION, unlike UNION ALL, drops ids already found, so a loop of parents in stored data still
  // ends. The start id is returned without a check that it exists, and notes in the trash are
  // included.
  auto st = db.query(
      "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT n.id FROM notes n JOIN sub ON "
      "n.parent_id = sub.id WHERE n.user_id = ?2) SELECT id FROM sub",
      noteId, userId);
  while (st.next()) out.push_back(st.text(0));
  if (st.failed()) return st.error();
  return out;
}

void notify(App& app, Db& db, NoteEvent::Kind kind, const std::string& userId,
            const std::string& noteId) {
  if (app.hooks.noteListeners.empty()) return;
  NoteEvent e{kind, userId, noteId};
  // Listeners run one after another on the caller's connection, and the caller waits for them.
  for (const NoteListener& l : app.hooks.noteListeners) l(db, e);
}

Result<Created> createNote(App& app, Db& db, const std::string& userId, const NewNote& note) {
  std::string noteId;
  // Derived before the write lock is taken: other users' writes wait for nothing but the insert.
  const std::string excerpt = deriveExcerpt(note.bodyMd);
  {
    // The block ends the transaction object before notify and loadNote use the same connection.
    TRY_ASSIGN(auto tx, Transaction::begin(db));
    // The write lock is held from here, so two requests with the same
    // client id cannot both miss each other's note.
    if (note.clientId) {
      TRY_ASSIGN(auto existing, findByClientId(db, userId, *note.clientId));
      // A retry leaves here, before anything is written and without telling the listeners. Its
      // other fields are not compared with the stored note.
      if (existing) return Created{std::move(*existing), false};
    }
    TRY(checkPlace(db, userId, note.spaceId, note.parentId));
    int64_t sortOrder = 0;
    if (note.spaceId) {
      // New notes go last among their siblings, in steps of 10: after 0, 10 and 20 comes 30, and
      // an empty folder gives -10 + 10 = 0. `IS` also matches a null parent, where `=` would match
      // no row at the top of the space.
      auto st = db.query(
          "SELECT coalesce(max(sort_order), -10) + 10 FROM notes WHERE user_id = ?1 AND "
          "space_id = ?2 AND parent_id IS ?3 AND status <> 'trash'",
          userId, *note.spaceId, note.parentId);
      // An aggregate without GROUP BY yields one row even for no notes, so a missing row can only
      // be an error.
      if (!st.next()) return st.error();
      sortOrder = st.i64(0);
    }
    const int64_t now = nowMs();
    noteId = newId();
    nlohmann::json tags = note.tags;
    TRY(db.run(
        "INSERT INTO notes (id, user_id, kind, title, body_md, excerpt, tags, status, space_id, "
        "parent_id, sort_order, version, source_app, source_url, source_original_url, source_raw, "
        "source_device, client_id, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
        "?9, ?10, ?11, 1, ?12, ?13, ?13, ?14, ?15, ?16, ?17, ?17)",
        noteId, userId, note.kind, note.title, note.bodyMd, excerpt, tags.dump(), note.status,
        note.spaceId, note.parentId, sortOrder, note.sourceApp, note.sourceUrl, note.sourceRaw,
        note.sourceDevice, note.clientId, now));
    // Read straight after the note's insert, since the tag inserts below can change it. Tags are
    // stored twice, as JSON in the note and as one row each in note_tags, and both have to agree.
    const int64_t seq = db.lastInsertRowid();
    for (const auto& t : note.tags) {
      TRY(db.run("INSERT INTO note_tags (note_seq, user_id, name) VALUES (?1, ?2, ?3)", seq, userId,
                 t));
    }
    TRY(tx.commit());
  }
  notify(app, db, NoteEvent::Kind::Created, userId, noteId);
  TRY_ASSIGN(auto row, loadNote(db, userId, noteId));
  return Created{std::move(row), true};
}

}  // namespace notes
