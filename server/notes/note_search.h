#pragma once
// Search over titles and bodies. Terms of three or more characters can use
// the trigram index (notes_fts); shorter Chinese terms can use the character
// index (notes_cjk), since trigrams cannot match them; so can short terms of
// Latin letters and digits ("AI", "5g"). The index only finds candidates:
// every term is checked with instr() as well. Matching is case-insensitive for Latin
// letters.

#include <string>
#include <string_view>
#include <vector>

#include "notes/note_record.h"

namespace notes {

struct SearchQuery {
  std::vector<std::string> indexed;  // 3+ characters, for the trigram MATCH
  // Tokens of the character index (notes_cjk): the characters of short all-CJK terms and the
  // short Latin/digit terms themselves (lower-cased).
  std::vector<std::string> charTokens;
  std::vector<std::string> all;  // every term, lower-cased, for instr() and snippets

  bool empty() const { return all.empty(); }
  // Whether term `all[i]` is covered exactly by the trigram MATCH.
  bool isIndexed(const std::string& lowerTerm) const;
};

// Splits on white space (also the ideographic space); at most 8 terms.
SearchQuery parseSearch(std::string_view q);
// An FTS5 expression: every term as a quoted string, joined by AND.
std::string ftsExpression(const std::vector<std::string>& terms);
// An HTML fragment around the first match: matches in <mark>, everything
// else escaped.
std::string searchSnippet(const NoteRow& row, const SearchQuery& query);

}  // namespace notes
