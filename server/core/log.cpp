/*
 * Composes prefixed lines in the base class and leaves their delivery to writeLine, which
 * subclasses implement for standard error or for memory.
 */
#include "core/log.h"

#include <cstdio>

namespace notes {

void Log::line(std::string_view message) {
  std::string text = "notes-server: ";
  text += message;
  writeLine(text);
}

void Log::failure(std::string_view message, std::string_view detail) {
  std::string text(message);
  text += ": ";
  text += detail;
  line(text);
}

void StderrLog::writeLine(std::string_view line) {
  // Held across text, line break and flush, so lines from parallel threads do not mix.
  std::lock_guard lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void MemoryLog::writeLine(std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
}

std::vector<std::string> MemoryLog::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace notes
