#pragma once
// Development mail: every message is written as one file into the mail
// directory instead of being sent, so a person (or a test) can open the link.

#include <atomic>
#include <optional>
#include <string>

#include "core/result.h"

namespace notes {

struct Mail {
  std::string to;
  std::string subject;
  std::string body;  // plain text
};

class Mailer {
 public:
  explicit Mailer(std::optional<std::string> dir) : dir_(std::move(dir)) {}
  bool enabled() const { return dir_.has_value(); }
  // Writes <dir>/<time>-<n>.eml atomically (a temporary file, then a rename).
  Status send(const Mail& mail);

 private:
  std::optional<std::string> dir_;
  std::atomic<int> counter_{0};
};

}  // namespace notes
