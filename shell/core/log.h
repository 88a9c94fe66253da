#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pennory {

// Diagnostics of the shell: one line per event on standard error, Chinese
// message, then ": " and the error. Never shown to the user.
class Log {
 public:
  virtual ~Log() = default;
  virtual void write_line(std::string_view line) = 0;

  // message + ": " + detail, the shape of every failure line.
  void failure(std::string_view message, std::string_view detail);
};

class StderrLog final : public Log {
 public:
  void write_line(std::string_view line) override;

 private:
  std::mutex mutex_;
};

// Keeps lines in memory; for tests.
class MemoryLog final : public Log {
 public:
  void write_line(std::string_view line) override;
  std::vector<std::string> lines() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace pennory
