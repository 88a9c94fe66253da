#include "notes/excerpt.h"

#include <cctype>

#include "core/text.h"

namespace notes {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Leading block marks of one line: "#", ">", "-", "*", "+", "1.", "[ ]".
std::string_view stripLineMarks(std::string_view line) {
  for (bool changed = true; changed;) {
    changed = false;
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    line.remove_prefix(i);
    if (line.empty()) break;
    char c = line.front();
    if (c == '#' || c == '>') {
      while (!line.empty() && (line.front() == c)) line.remove_prefix(1);
      changed = true;
    } else if ((c == '-' || c == '*' || c == '+') && line.size() > 1 && isBlank(line[1])) {
      line.remove_prefix(2);
      changed = true;
    } else if (c >= '0' && c <= '9') {
      size_t j = 0;
      while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
      if (j < line.size() && (line[j] == '.' || line[j] == ')') && j + 1 < line.size() &&
          isBlank(line[j + 1])) {
        line.remove_prefix(j + 2);
        changed = true;
      }
    } else if (line.substr(0, 3) == "[ ]" || line.substr(0, 3) == "[x]" ||
               line.substr(0, 3) == "[X]") {
      line.remove_prefix(3);
      changed = true;
    }
  }
  return line;
}

// The next position of a pattern at or after a point, for points that only move forward: each
// search starts where the last one ended, so one line costs one pass however many `[` or `<` it
// holds.
class Cursor {
 public:
  Cursor(std::string_view s, std::string_view pattern) : s_(s), pattern_(pattern) {}
  size_t at(size_t from) {
    if (found_ == kUnknown || (found_ != std::string_view::npos && found_ < from))
      found_ = s_.find(pattern_, from);
    return found_;
  }

 private:
  static constexpr size_t kUnknown = std::string_view::npos - 1;
  std::string_view s_;
  std::string_view pattern_;
  size_t found_ = kUnknown;
};

// Inline syntax: images vanish, links keep their text, marks and tags go. A link's text has no
// link or image of its own (the first "](" after its "[" ends it), so brackets inside it stay.
// Stops once `budget` bytes other than white space were added (white space collapses later).
void appendInline(std::string& out, std::string_view s, size_t budget) {
  size_t added = 0;
  Cursor mid(s, "]("), paren(s, ")"), gt(s, ">");
  // While inside a link's text: where the text ends and where its target ends.
  size_t textEnd = std::string_view::npos, linkEnd = 0;
  for (size_t i = 0; i < s.size() && added < budget; ++i) {
    if (i == textEnd) {
      i = linkEnd;
      textEnd = std::string_view::npos;
      continue;
    }
    const bool inText = textEnd != std::string_view::npos;
    const size_t limit = inText ? textEnd : s.size();
    char c = s[i];
    if (!inText && (c == '[' || (c == '!' && i + 1 < s.size() && s[i + 1] == '['))) {
      size_t close = mid.at(i);
      size_t end = close == std::string_view::npos ? close : paren.at(close);
      if (end != std::string_view::npos) {
        if (c == '!') {
          i = end;
        } else {
          textEnd = close;
          linkEnd = end;
        }
        continue;
      }
    }
    if (c == '<') {
      size_t end = gt.at(i);
      if (end != std::string_view::npos && end < limit && end > i + 1 &&
          (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '/' ||
           s[i + 1] == '!')) {
        i = end;
        continue;
      }
    }
    if (c == '*' || c == '_' || c == '`' || c == '~' || c == '|') continue;
    out += c;
    if (!isBlank(c)) ++added;
  }
}

}  // namespace

std::string deriveExcerpt(std::string_view body) { return plainText(body, kExcerptLength); }

std::string plainText(std::string_view body, size_t maxCodePoints) {
  std::string text;
  bool inFence = false;
  size_t pos = 0;
  const size_t budget = maxCodePoints * 4 + 64;
  while (pos <= body.size() && text.size() < budget) {
    size_t nl = body.find('\n', pos);
    if (nl == std::string_view::npos) nl = body.size();
    std::string_view line = body.substr(pos, nl - pos);
    pos = nl + 1;
    std::string_view trimmed = stripLineMarks(line);
    if (trimmed.substr(0, 3) == "```" || trimmed.substr(0, 3) == "~~~") {
      inFence = !inFence;
      continue;
    }
    // Table rules and horizontal rules carry no words.
    if (trimmed.find_first_not_of("-:|= ") == std::string_view::npos) continue;
    if (!text.empty()) text += ' ';
    if (inFence) {
      text.append(trimmed);
    } else {
      appendInline(text, trimmed, budget);
    }
    if (nl == body.size()) break;
  }
  std::string collapsed;
  bool blank = false;
  for (char c : text) {
    if (isBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !collapsed.empty()) collapsed += ' ';
    blank = false;
    collapsed += c;
  }
  return std::string(prefixCodePoints(collapsed, maxCodePoints));
}

}  // namespace notes
