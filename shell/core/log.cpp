/*
 * Builds failure lines and passes them to write_line, which either prints to standard error or
 * appends to a list.
 */
#include "core/log.h"

#include <cstdio>

namespace pennory {

void Log::failure(std::string_view message, std::string_view detail) {
  std::string line(message);
  line += ": ";
  line += detail;
  write_line(line);
}

void StderrLog::write_line(std::string_view line) {
  // Held across all three calls so that threads sharing this log cannot split a line from its
  // newline.
  std::lock_guard lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void MemoryLog::write_line(std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
}

std::vector<std::string> MemoryLog::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace pennory
