#pragma once
// The note as stored and as written on the wire. Every note answer (and a
// conflict's `current`) is built by noteJson(); every page item by
// noteSummaries(). Features fill their own members through
// Hooks::noteDecorators (attachments, images, image_count).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"

namespace notes {

struct NoteRow {
  int64_t seq = 0;
  std::string id;
  std::string userId;
  std::string kind;
  std::string title;
  std::string bodyMd;
  std::string excerpt;
  std::string tagsJson;
  std::string status;
  std::optional<std::string> spaceId;
  std::optional<std::string> parentId;
  int64_t sortOrder = 0;
  int64_t version = 1;
  std::string visibility;
  std::string sourceApp;
  std::string sourceUrl;
  std::string sourceOriginalUrl;
  std::string sourceRaw;
  std::string sourceDevice;
  std::optional<std::string> sourceMeta;
  std::string enrichStatus;
  int64_t createdAt = 0;
  int64_t updatedAt = 0;
};

// The columns readNoteRow() expects, in order, for "SELECT <kNoteColumns> FROM notes n".
extern const char* const kNoteColumns;
NoteRow readNoteRow(const Statement& st, int firstCol = 0);

// The user's note, or 404 (also when it belongs to someone else).
Result<NoteRow> loadNote(Db& db, const std::string& userId, const std::string& noteId);

nlohmann::json noteJson(App& app, Db& db, const NoteRow& row);
// The answer of a change to an existing note: the note record for a caller who may read it,
// else only {id, version, updated_at}, so a token with `write` alone never reads notes through
// its changes.
nlohmann::json changedNoteJson(App& app, Db& db, const NoteRow& row, bool mayRead);
// Summaries of a page; `snippets` (same length, may be empty) adds `snippet`.
nlohmann::json noteSummaries(App& app, Db& db, const std::vector<NoteRow>& rows,
                             const std::vector<std::string>& snippets = {});

// The source record of a note, or null for notes typed by hand without a link.
nlohmann::json sourceJson(const NoteRow& row);

}  // namespace notes
