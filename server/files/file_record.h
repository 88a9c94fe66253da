#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/result.h"
#include "db/db.h"
#include "media/media_runtime.h"

namespace notes::files {

struct FileRow {
  std::int64_t seq = 0;
  std::string id;
  std::string userId;
  std::optional<std::string> parentId;
  std::string kind;  // "file" or "folder"
  std::string name;
  std::string mime;
  std::int64_t size = 0;
  std::string status;  // "ready", "importing", "failed"
  std::string errorCode;
  std::string sourceUrl;
  std::int64_t createdAt = 0;
  std::int64_t updatedAt = 0;
};

struct ImportProgress {
  std::uint64_t received = 0;
  std::uint64_t total = 0;
};

// For "SELECT <kFileColumns> FROM files f".
extern const char* const kFileColumns;
FileRow readFileRow(const Statement& st, int first_col = 0);

// The user's item, or 404 (also when it belongs to someone else).
Result<FileRow> loadFile(Db& db, const std::string& user_id, const std::string& id);

// Writes a new item with every column taken from `row` (the database numbers `seq`).
Status insertFile(Db& db, const FileRow& row);

// Where a file's bytes are kept: media/files/<id>.
std::filesystem::path blobPath(const media::MediaRuntime& rt, const std::string& id);

// The file item. `lang` chooses the language of `error` ("zh" or "en").
nlohmann::json fileJson(const media::MediaRuntime& rt, const FileRow& row,
                        const std::optional<ImportProgress>& progress, std::string_view lang);

// "en" when the request prefers English, else "zh" (the product's default language).
std::string requestLanguage(const std::string& accept_language);

// The text shown for an import failure code.
std::string importErrorText(std::string_view code, std::string_view lang);

// A name not used by another item of the same folder: the wanted name, else "name (2).ext",
// "name (3).ext", … Run inside the transaction that writes the name.
Result<std::string> uniqueName(Db& db, const std::string& user_id,
                               const std::optional<std::string>& parent_id,
                               const std::string& wanted, const std::string& except_id = "");

}  // namespace notes::files
