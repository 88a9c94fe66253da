#pragma once
// Diagnostics of the server: one line per event on standard error, never
// shown to a user. Background workers write through the App's log so tests
// can read their lines.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace notes {

class Log {
 public:
  virtual ~Log() = default;
  virtual void writeLine(std::string_view line) = 0;

  // "notes-server: " + message, the shape of every line.
  void line(std::string_view message);
  // "notes-server: " + message + ": " + detail, the shape of every failure line.
  void failure(std::string_view message, std::string_view detail);
};

class StderrLog final : public Log {
 public:
  void writeLine(std::string_view line) override;

 private:
  std::mutex mutex_;
};

// Keeps lines in memory; for tests.
class MemoryLog final : public Log {
 public:
  void writeLine(std::string_view line) override;
  std::vector<std::string> lines() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace notes
