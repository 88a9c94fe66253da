/*
 * Turns rows of the `notes` table into NoteRow values, and those into JSON. A full note and a page
 * item both start from commonJson(), add their own members with empty placeholders, and then go
 * through the decorators in app.hooks, which write into the JSON in place. Decorators run last
 * because they get pointers to JSON objects that must already exist and must not move.
 * changedNoteJson() picks the full or the short answer.
 */
#include "notes/note_record.h"

#include "core/clock.h"

namespace notes {

const char* const kNoteColumns =
    "n.seq, n.id, n.user_id, n.kind, n.title, n.body_md, n.excerpt, n.tags, n.status, "
    "n.space_id, n.parent_id, n.sort_order, n.version, n.visibility, n.source_app, n.source_url, "
    "n.source_original_url, n.source_raw, n.source_device, n.source_meta, n.enrich_status, "
    "n.created_at, n.updated_at";

// Reads by position, so a column added to or moved in kNoteColumns must change here too. `c` is
// the index of `n.seq` in the result: with c = 2, the title comes from column 6.
NoteRow readNoteRow(const Statement& st, int c) {
  NoteRow r;
  r.seq = st.i64(c + 0);
  r.id = st.text(c + 1);
  r.userId = st.text(c + 2);
  r.kind = st.text(c + 3);
  r.title = st.text(c + 4);
  r.bodyMd = st.text(c + 5);
  r.excerpt = st.text(c + 6);
  r.tagsJson = st.text(c + 7);
  r.status = st.text(c + 8);
  r.spaceId = st.optText(c + 9);
  r.parentId = st.optText(c + 10);
  r.sortOrder = st.i64(c + 11);
  r.version = st.i64(c + 12);
  r.visibility = st.text(c + 13);
  r.sourceApp = st.text(c + 14);
  r.sourceUrl = st.text(c + 15);
  r.sourceOriginalUrl = st.text(c + 16);
  r.sourceRaw = st.text(c + 17);
  r.sourceDevice = st.text(c + 18);
  r.sourceMeta = st.optText(c + 19);
  r.enrichStatus = st.text(c + 20);
  r.createdAt = st.i64(c + 21);
  r.updatedAt = st.i64(c + 22);
  return r;
}

Result<NoteRow> loadNote(Db& db, const std::string& userId, const std::string& noteId) {
  auto st = db.query(
      std::string("SELECT ") + kNoteColumns + " FROM notes n WHERE n.id = ?1 AND n.user_id = ?2",
      noteId, userId);
  // No row has two causes: a failed query returns the database error, and only one that ran to its
  // end means 404.
  if (!st.next()) {
    if (st.failed()) return st.error();
    return notFound("This note doesn't exist or has been deleted.");
  }
  return readNoteRow(st);
}

namespace {

nlohmann::json nullable(const std::optional<std::string>& v) {
  return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

nlohmann::json tagsOf(const NoteRow& row) {
  // This parse doesn't throw: bad JSON gives a discarded value, which isn't an array and so
  // becomes [].
  auto tags = nlohmann::json::parse(row.tagsJson, nullptr, false);
  return tags.is_array() ? tags : nlohmann::json::array();
}

// Members shared by the record and the summary.
nlohmann::json commonJson(const NoteRow& row) {
  return {
      {"id", row.id},
      {"kind", row.kind},
      {"title", row.title},
      {"tags", tagsOf(row)},
      {"status", row.status},
      {"space_id", nullable(row.spaceId)},
      {"parent_id", nullable(row.parentId)},
      {"sort_order", row.sortOrder},
      {"version", row.version},
      {"visibility", row.visibility},
      {"created_at", isoTime(row.createdAt)},
      {"updated_at", isoTime(row.updatedAt)},
      {"excerpt", row.excerpt},
      {"source_app", row.sourceApp},
      {"source_url", row.sourceUrl},
  };
}

// Each decorator gets the whole list of slots, so a page costs one call per decorator, not one per
// note.
void decorate(App& app, Db& db, std::vector<NoteJsonSlot>& slots) {
  for (const NoteDecorator& d : app.hooks.noteDecorators) d(db, slots);
}

}  // namespace

nlohmann::json sourceJson(const NoteRow& row) {
  // All four conditions must hold for null: a clip has a source record even when its link is
  // empty.
  if (row.kind != "clip" && row.sourceApp == "manual" && row.sourceUrl.empty() &&
      row.sourceRaw.empty()) {
    return nullptr;
  }
  nlohmann::json s = {
      {"app", row.sourceApp},
      {"url", row.sourceUrl},
      {"original_url", row.sourceOriginalUrl},
      {"raw_payload", row.sourceRaw},
      {"enrich_status", row.enrichStatus},
  };
  if (!row.sourceDevice.empty()) s["device"] = row.sourceDevice;
  if (row.sourceMeta) {
    // `meta` is set only when the text parses to an object; otherwise the member is absent, as it
    // is for NULL.
    auto meta = nlohmann::json::parse(*row.sourceMeta, nullptr, false);
    if (meta.is_object()) s["meta"] = meta;
  }
  return s;
}

nlohmann::json noteJson(App& app, Db& db, const NoteRow& row) {
  nlohmann::json j = commonJson(row);
  j["body_md"] = row.bodyMd;
  j["source"] = sourceJson(row);
  // Filled by the attachments feature's decorator.
  j["attachments"] = nlohmann::json::array();
  j["usages"] = nlohmann::json::array();
  // The slot points at `j` and `row.userId`, so both must outlive decorate().
  std::vector<NoteJsonSlot> slots{{row.seq, &row.userId, &j, true}};
  decorate(app, db, slots);
  return j;
}

nlohmann::json noteSummaries(App& app, Db& db, const std::vector<NoteRow>& rows,
                             const std::vector<std::string>& snippets) {
  nlohmann::json items = nlohmann::json::array();
  for (size_t i = 0; i < rows.size(); ++i) {
    nlohmann::json j = commonJson(rows[i]);
    // Filled by the attachments feature's decorator.
    j["images"] = nlohmann::json::array();
    j["image_count"] = 0;
    if (i < snippets.size()) j["snippet"] = snippets[i];
    items.push_back(std::move(j));
  }
  // Slots are made in a second pass: a push_back on `items` may move its elements, which would
  // leave pointers taken earlier dangling.
  std::vector<NoteJsonSlot> slots;
  slots.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    slots.push_back({rows[i].seq, &rows[i].userId, &items[i], false});
  if (!slots.empty()) decorate(app, db, slots);
  return items;
}

nlohmann::json changedNoteJson(App& app, Db& db, const NoteRow& row, bool mayRead) {
  if (mayRead) return noteJson(app, db, row);
  return {{"id", row.id}, {"version", row.version}, {"updated_at", isoTime(row.updatedAt)}};
}

}  // namespace notes
