/*
 * Keeps handlers by command name and grants by window label, in two maps that are filled
 * independently. invoke runs a handler only when both maps have the command and the arguments are
 * an object. Handlers can then read their arguments through string_argument, whose errors name the
 * command and the argument.
 */
#include "core/command_table.h"

#include <utility>

#include "core/messages.h"

namespace pennory {

void CommandTable::add(std::string name, Handler handler) {
  // Assignment replaces an earlier handler of the same name.
  handlers_[std::move(name)] = std::move(handler);
}

void CommandTable::grant(std::string window_label, std::string command) {
  grants_[std::move(window_label)].insert(std::move(command));
}

bool CommandTable::has(std::string_view name) const { return handlers_.contains(name); }

bool CommandTable::allowed(std::string_view window_label, std::string_view command) const {
  auto it = grants_.find(window_label);
  return it != grants_.end() && it->second.contains(command);
}

Result<nlohmann::json> CommandTable::invoke(std::string_view window_label, std::string_view command,
                                            const nlohmann::json& args) const {
  auto handler = handlers_.find(command);
  if (handler == handlers_.end() || !allowed(window_label, command)) {
    return make_error("not_allowed", std::string(messages::kCommandNotAllowed));
  }
  // Checked after the grant, so a window without one gets not_allowed even for malformed
  // arguments.
  if (!args.is_object()) return argument_error(command, "args");
  return handler->second(args);
}

Error argument_error(std::string_view command, std::string_view argument) {
  // For set_ui_lang and lang the text ends in ": set_ui_lang.lang".
  return make_error("invalid_argument", std::string(messages::kInvalidArgument) + ": " +
                                            std::string(command) + "." + std::string(argument));
}

Result<std::string> string_argument(const nlohmann::json& args, std::string_view command,
                                    std::string_view name) {
  auto it = args.find(name);
  if (it == args.end() || !it->is_string()) return argument_error(command, name);
  return it->get<std::string>();
}

}  // namespace pennory
