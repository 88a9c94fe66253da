#pragma once
// Changing notes: creation (idempotent per client id), field updates with
// version checks, moves, the trash. Each change raises `version` and
// `updated_at` and tells the note listeners after commit.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"
#include "notes/note_record.h"

namespace notes {

struct NewNote {
  std::string kind = "memo";
  std::string title;
  std::string bodyMd;
  std::vector<std::string> tags;
  std::string status = "inbox";
  std::optional<std::string> spaceId;
  std::optional<std::string> parentId;
  std::string sourceApp = "manual";
  std::string sourceUrl;
  std::string sourceRaw;
  std::string sourceDevice;
  std::optional<std::string> clientId;
};

struct Created {
  NoteRow row;
  bool isNew = false;  // false when the client id had been used already
};

// A retry with a client id already used answers the note created the first
// time and changes nothing.
Result<Created> createNote(App& app, Db& db, const std::string& userId, const NewNote& note);

// Tags from a JSON list: trimmed, empty and repeated names dropped, order kept.
Result<std::vector<std::string>> readTags(const nlohmann::json& value);

// 409 `version_conflict` with the note as it stands in `current`.
// `current` carries the note as it stands only for a caller who may read it.
Error versionConflict(App& app, Db& db, const NoteRow& row, bool mayRead = true);

// Checks that the place exists for the user: the space, and the parent as a
// folder in that space that is not in the trash. 404 otherwise.
Status checkPlace(Db& db, const std::string& userId, const std::optional<std::string>& spaceId,
                  const std::optional<std::string>& parentId);

// The note and every note below it (folders), the note first.
Result<std::vector<std::string>> subtreeIds(Db& db, const std::string& userId,
                                            const std::string& noteId);

void notify(App& app, Db& db, NoteEvent::Kind kind, const std::string& userId,
            const std::string& noteId);

}  // namespace notes
