/*
 * Turns rows of the attachments table into structs and into the JSON that clients see. A query
 * selects the shared column list, the reader fills a row by position, and the JSON builder adds a
 * signed address for each variant. The id check is separate and needs no database.
 */
#include "attachments/attachment_record.h"

namespace notes::attachments {

// The order is a contract with readAttachmentRow, which reads by position. These are 13 columns,
// so anything a query selects after them starts at index 13.
const char* const kAttachmentColumns =
    "a.seq, a.id, a.user_id, a.note_seq, a.name, a.original_mime, a.display_mime, a.size, "
    "a.stored_bytes, a.width, a.height, a.state, a.created_at";

AttachmentRow readAttachmentRow(const Statement& st, int c) {
  AttachmentRow r;
  r.seq = st.i64(c);
  r.id = st.text(c + 1);
  r.userId = st.text(c + 2);
  r.noteSeq = st.optI64(c + 3);
  r.name = st.text(c + 4);
  r.originalMime = st.text(c + 5);
  r.displayMime = st.text(c + 6);
  r.size = st.i64(c + 7);
  r.storedBytes = st.i64(c + 8);
  r.width = st.optI64(c + 9);
  r.height = st.optI64(c + 10);
  r.state = st.text(c + 11);
  r.createdAt = st.i64(c + 12);
  return r;
}

std::filesystem::path attachmentDir(const media::MediaRuntime& rt, const std::string& id) {
  return rt.attachmentsDir / id;
}

// Each signature covers the id, the owner and one variant, so an address cannot be reused for
// another variant.
nlohmann::json attachmentJson(const media::MediaRuntime& rt, const AttachmentRow& row) {
  auto address = [&](std::string_view variant) {
    return "attachments/" + row.id + "?" +
           rt.signedQuery("attachment", row.id, row.userId, variant);
  };
  nlohmann::json j = {
      {"id", row.id},
      {"url", address("full")},
      // A still preview would stop an animation, so GIFs are shown as they are.
      {"preview_url", address(row.displayMime == "image/gif" ? "full" : "preview")},
      {"thumb_url", address("thumb")},
      {"state", row.state},
      {"width", row.width ? nlohmann::json(*row.width) : nlohmann::json(nullptr)},
      {"height", row.height ? nlohmann::json(*row.height) : nlohmann::json(nullptr)},
      {"name", row.name},
      {"size", row.size},
      {"mime", row.displayMime},
  };
  // Present only for converted images, such as HEIC shown as JPEG.
  if (row.originalMime != row.displayMime) j["original_mime"] = row.originalMime;
  return j;
}

bool isAttachmentId(std::string_view id) {
  if (id.size() < 10 || id.size() > 40) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

}  // namespace notes::attachments
