#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "core/result.h"

namespace pennory {

// The commands pages may call through the shell bridge. Each feature adds its
// own commands from its own file; which window may call which command is a
// separate grant, so a registered command is still refused until granted.
class CommandTable {
 public:
  // Arguments arrive as a JSON object (empty when the page passed none).
  using Handler = std::function<Result<nlohmann::json>(const nlohmann::json& args)>;

  void add(std::string name, Handler handler);
  void grant(std::string window_label, std::string command);

  bool has(std::string_view name) const;
  bool allowed(std::string_view window_label, std::string_view command) const;

  // Runs a command for a page of the given window. Refusals (not granted,
  // unknown) all answer the same permission error so a page cannot probe what
  // exists.
  Result<nlohmann::json> invoke(std::string_view window_label, std::string_view command,
                                const nlohmann::json& args) const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> grants_;
};

// The error a command answers when an argument is missing or of the wrong type.
Error argument_error(std::string_view command, std::string_view argument);

// Reads a string argument; fails with argument_error otherwise.
Result<std::string> string_argument(const nlohmann::json& args, std::string_view command,
                                    std::string_view name);

}  // namespace pennory
