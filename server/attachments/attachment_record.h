#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "db/db.h"
#include "media/media_runtime.h"

namespace notes::attachments {

struct AttachmentRow {
  std::int64_t seq = 0;
  std::string id;
  std::string userId;
  std::optional<std::int64_t> noteSeq;
  std::string name;
  std::string originalMime;
  std::string displayMime;
  std::int64_t size = 0;
  std::int64_t storedBytes = 0;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::string state;
  std::int64_t createdAt = 0;
};

// For "SELECT <kAttachmentColumns> FROM attachments a".
extern const char* const kAttachmentColumns;
AttachmentRow readAttachmentRow(const Statement& st, int first_col = 0);

// The files of one attachment on disk.
std::filesystem::path attachmentDir(const media::MediaRuntime& rt, const std::string& id);

// The attachment record: every image address is "attachments/<id>" relative to the API base,
// with a signed query so that an <img> element can load it without the bearer token.
nlohmann::json attachmentJson(const media::MediaRuntime& rt, const AttachmentRow& row);

// Attachment ids are 10 to 40 ASCII letters and digits; anything else is no attachment.
bool isAttachmentId(std::string_view id);

}  // namespace notes::attachments
