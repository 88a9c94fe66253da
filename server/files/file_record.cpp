/*
 * Maps rows of the files table to FileRow and back, and turns a FileRow into the JSON item sent to
 * clients. Reads share one column list, so a query that starts with kFileColumns can hand its
 * statement to readFileRow. fileJson builds on the helpers here: importErrorText words a failure,
 * and ready files get signed addresses. uniqueName stands apart and picks a free name before a row
 * is written. Nothing here opens a transaction; that is left to the caller.
 */
#include "files/file_record.h"

#include "core/clock.h"
#include "media/file_type.h"
#include "media/item_name.h"

namespace notes::files {

// The order is a contract with readFileRow, which reads by position. A column added here must be
// added there too, and it moves whatever a query selects after this list.
const char* const kFileColumns =
    "f.seq, f.id, f.user_id, f.parent_id, f.kind, f.name, f.mime, f.size, f.status, "
    "f.error_code, f.source_url, f.created_at, f.updated_at";

// `c` is the index of the first of thirteen consecutive columns, so with 0 the row takes columns 0
// to 12.
FileRow readFileRow(const Statement& st, int c) {
  FileRow r;
  r.seq = st.i64(c);
  r.id = st.text(c + 1);
  r.userId = st.text(c + 2);
  // A NULL parent means the item lies at the top level, so it is kept apart from a text value.
  r.parentId = st.optText(c + 3);
  r.kind = st.text(c + 4);
  r.name = st.text(c + 5);
  r.mime = st.text(c + 6);
  r.size = st.i64(c + 7);
  r.status = st.text(c + 8);
  r.errorCode = st.text(c + 9);
  r.sourceUrl = st.text(c + 10);
  r.createdAt = st.i64(c + 11);
  r.updatedAt = st.i64(c + 12);
  return r;
}

Result<FileRow> loadFile(Db& db, const std::string& user_id, const std::string& id) {
  auto st = db.query(
      std::string("SELECT ") + kFileColumns + " FROM files f WHERE f.id = ? AND f.user_id = ?", id,
      user_id);
  // No row can mean an empty result or a failed query; failed() tells them apart, so a database
  // error is not reported as 404.
  if (!st.next()) {
    if (st.failed()) return st.error();
    return notFound();
  }
  return readFileRow(st);
}

Status insertFile(Db& db, const FileRow& row) {
  TRY(db.run(
      "INSERT INTO files (id, user_id, parent_id, kind, name, mime, size, status, error_code,"
      " source_url, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      row.id, row.userId, row.parentId, row.kind, row.name, row.mime, row.size, row.status,
      row.errorCode, row.sourceUrl, row.createdAt, row.updatedAt));
  return {};
}

std::filesystem::path blobPath(const media::MediaRuntime& rt, const std::string& id) {
  return rt.filesDir / id;
}

// Looks at the first two letters after leading spaces and ignores weights: "en-US,zh;q=0.9" gives
// "en", while "zh-CN,en;q=0.8", "fr" and an empty header give "zh".
std::string requestLanguage(const std::string& accept_language) {
  std::string_view s = accept_language;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (s.size() >= 2 && (s[0] == 'e' || s[0] == 'E') && (s[1] == 'n' || s[1] == 'N')) return "en";
  return "zh";
}

std::string importErrorText(std::string_view code, std::string_view lang) {
  struct Text {
    std::string_view code, zh, en;
  };
  static constexpr Text kTexts[] = {
      {"blocked_url", "这个地址不允许转存（内网或保留地址）",
       "This address can't be imported (private or reserved network)."},
      {"invalid_url", "下载地址无效", "The download address is invalid."},
      {"file_too_large", "文件超过单个文件的大小上限", "The file is larger than the size limit."},
      {"insufficient_storage", "存储空间不足", "There isn't enough storage space left."},
      {"timeout", "下载超时", "The download took too long."},
      {"too_many_redirects", "下载地址跳转次数过多",
       "The download link redirected too many times."},
      {"network", "无法连接到下载地址", "Couldn't reach the download address."},
      {"storage_failed", "服务器保存文件失败", "The server couldn't save the file."},
      {"interrupted", "服务器重启，转存中断了", "The server restarted during the import."},
  };
  // Status codes are open-ended, so they are built from the code itself: "http_404" yields a text
  // with "404".
  if (code.starts_with("http_")) {
    std::string status(code.substr(5));
    return lang == "en" ? "The download address answered with status " + status + "."
                        : "下载地址返回了错误（" + status + "）";
  }
  for (const auto& t : kTexts)
    if (t.code == code) return std::string(lang == "en" ? t.en : t.zh);
  // A code without an entry is shown as it is, so a failure still has some text.
  return std::string(code);
}

nlohmann::json fileJson(const media::MediaRuntime& rt, const FileRow& row,
                        const std::optional<ImportProgress>& progress, std::string_view lang) {
  nlohmann::json j = {
      {"id", row.id},
      {"kind", row.kind},
      {"name", row.name},
      {"parent_id", row.parentId ? nlohmann::json(*row.parentId) : nlohmann::json(nullptr)},
      {"mime", row.mime},
      {"status", row.status},
      {"source_url", row.sourceUrl},
      {"updated_at", isoTime(row.updatedAt)},
  };
  // The early returns decide which fields exist: folders stop here without a size, and files that
  // are not ready stop before the preview and the addresses.
  if (row.kind == "folder") return j;
  j["size"] = row.size;
  if (row.status == "importing") {
    // Without known progress the client still gets both numbers, as zeros.
    ImportProgress p = progress.value_or(ImportProgress{});
    j["progress"] = {{"received", p.received}, {"total", p.total}};
  }
  if (row.status == "failed") j["error"] = importErrorText(row.errorCode, lang);
  if (row.status != "ready") return j;
  if (auto kind = media::previewKind(row.mime)) j["preview"] = *kind;
  auto address = [&](std::string_view variant) {
    return "files/" + row.id + "/download?" + rt.signedQuery("file", row.id, row.userId, variant);
  };
  j["download_url"] = address("download");
  if (media::servableInline(row.mime)) j["inline_url"] = address("inline");
  return j;
}

Result<std::string> uniqueName(Db& db, const std::string& user_id,
                               const std::optional<std::string>& parent_id,
                               const std::string& wanted, const std::string& except_id) {
  // The query turns a NULL parent into '' as well, because NULL = NULL is not true in SQL and
  // top-level names would otherwise not be compared.
  const std::string folder = parent_id.value_or("");
  // Tries the wanted name first, then numbers from 2. With "a.txt" and "a (2).txt" taken, the
  // third query finds "a (3).txt" free. The bound ends the search with a conflict after 10000
  // names.
  for (int n = 1; n <= 10000; ++n) {
    std::string candidate = n == 1 ? wanted : media::numberedName(wanted, n);
    auto st = db.query(
        "SELECT 1 FROM files WHERE user_id = ? AND ifnull(parent_id, '') = ? AND name = ?"
        " AND id <> ?",
        user_id, folder, candidate, except_id);
    bool taken = st.next();
    // Checked before `taken` is used, since a failed query also yields no row and would make the
    // name look free.
    if (st.failed()) return st.error();
    if (!taken) return candidate;
  }
  return conflict("name_taken", "Too many items with this name in the folder.");
}

}  // namespace notes::files
