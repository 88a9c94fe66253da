/*
 * Scans the arguments for one exact flag, wherever it stands; repeats change nothing.
 */
#include "core/launch_arguments.h"

namespace pennory {

LaunchArguments parse_launch_arguments(std::span<const std::string_view> args) {
  LaunchArguments parsed;
  for (auto arg : args) {
    if (arg == "--automation") parsed.automation = true;
  }
  return parsed;
}

}  // namespace pennory
