#pragma once
// FTS5 tokenizer "cjk_chars": every Han, kana and Hangul character is a
// token of its own, and so is every Latin letter or digit and every pair of
// neighbouring ones (lower-cased); everything else is skipped (the trigram
// index covers it). It lets one- and two-character searches use an index,
// which trigrams cannot. Registered on every connection by Db::open().

#include <sqlite3.h>

namespace notes {

bool registerCjkTokenizer(sqlite3* db);

}  // namespace notes
