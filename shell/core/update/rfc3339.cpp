/*
 * Validates a timestamp from left to right with a single cursor that the helpers move only on
 * success. Each part is range-checked as soon as it is read, and the first mismatch ends the
 * check.
 */
#include "core/update/rfc3339.h"

namespace pennory::update {
namespace {

// Reads `n` digits at `pos`, advancing it; -1 when they are not all digits.
int digits(std::string_view s, std::size_t& pos, std::size_t n) {
  // Checking the length first keeps the loop inside the text. The -1 cannot collide with a parsed
  // value, which is zero or more.
  if (pos + n > s.size()) return -1;
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  pos += n;
  return v;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// The month indexes the table, so it must already be within 1 to 12. By the leap rule February has
// 29 days in 2000 and 2024 but 28 in 1900.
int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

bool is_rfc3339(std::string_view s) {
  std::size_t pos = 0;
  int year = digits(s, pos, 4);
  if (year < 0 || !expect(s, pos, '-')) return false;
  int month = digits(s, pos, 2);
  if (month < 1 || month > 12 || !expect(s, pos, '-')) return false;
  int day = digits(s, pos, 2);
  // The lower bound also catches the -1 for non-digits.
  if (day < 1 || day > days_in_month(year, month)) return false;
  if (pos >= s.size() || (s[pos] != 'T' && s[pos] != 't')) return false;
  ++pos;
  int hour = digits(s, pos, 2);
  if (hour < 0 || hour > 23 || !expect(s, pos, ':')) return false;
  int minute = digits(s, pos, 2);
  if (minute < 0 || minute > 59 || !expect(s, pos, ':')) return false;
  int second = digits(s, pos, 2);
  if (second < 0 || second > 60) return false;  // 60: leap second
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    std::size_t start = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
    // A dot needs at least one digit after it, with no upper limit on their number.
    if (pos == start) return false;
  }
  if (pos >= s.size()) return false;
  // The zone is mandatory and must end the text, so "Z" followed by anything is refused.
  if (s[pos] == 'Z' || s[pos] == 'z') return pos + 1 == s.size();
  if (s[pos] != '+' && s[pos] != '-') return false;
  ++pos;
  int oh = digits(s, pos, 2);
  if (oh < 0 || oh > 23 || !expect(s, pos, ':')) return false;
  int om = digits(s, pos, 2);
  if (om < 0 || om > 59) return false;
  return pos == s.size();
}

}  // namespace pennory::update
