#include "notes/excerpt.h"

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

// Inline syntax: images vanish, links keep their text, marks and tags go.
void appendInline(std::string& out, std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '!' && i + 1 < s.size() && s[i + 1] == '[') {
      size_t close = s.find("](", i);
      size_t end = close == std::string_view::npos ? close : s.find(')', close);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    if (c == '[') {
      size_t close = s.find("](", i);
      size_t end = close == std::string_view::npos ? close : s.find(')', close);
      if (end != std::string_view::npos) {
        appendInline(out, s.substr(i + 1, close - i - 1));
        i = end;
        continue;
      }
    }
    if (c == '<') {
      size_t end = s.find('>', i);
      if (end != std::string_view::npos && end > i + 1 &&
          (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '/' ||
           s[i + 1] == '!')) {
        i = end;
        continue;
      }
    }
    if (c == '*' || c == '_' || c == '`' || c == '~' || c == '|') continue;
    out += c;
  }
}

}  // namespace

std::string deriveExcerpt(std::string_view body) { return plainText(body, kExcerptLength); }

std::string plainText(std::string_view body, size_t maxCodePoints) {
  std::string text;
  bool inFence = false;
  size_t pos = 0;
  while (pos <= body.size() && text.size() < maxCodePoints * 4 + 64) {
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
      appendInline(text, trimmed);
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
