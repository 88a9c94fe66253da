#pragma once
// Search over titles and bodies. Terms of three or more characters use the
// trigram full-text index; shorter ones (a single Chinese character, "AI")
// cannot be answered by trigrams and are matched with instr() instead.
// Matching is case-insensitive for Latin letters.

#include <string>
#include <string_view>
#include <vector>

#include "notes/note_record.h"

namespace notes {

struct SearchQuery {
  std::vector<std::string> indexed;  // 3+ characters, for MATCH
  std::vector<std::string> scanned;  // 1–2 characters, lower-cased, for instr()
  std::vector<std::string> all;      // every term, lower-cased, for snippets

  bool empty() const { return all.empty(); }
};

// Splits on white space (also the ideographic space); at most 8 terms.
SearchQuery parseSearch(std::string_view q);
// An FTS5 expression: every term as a quoted string, joined by AND.
std::string ftsExpression(const std::vector<std::string>& terms);
// An HTML fragment around the first match: matches in <mark>, everything
// else escaped.
std::string searchSnippet(const NoteRow& row, const SearchQuery& query);

}  // namespace notes
