#pragma once

#include <span>
#include <string_view>

namespace pennory {

// What the command line asks of this start. GTK has taken its own options
// out before this is read; anything else is ignored.
struct LaunchArguments {
  // `--automation`: WebKitWebDriver starts the browser it drives with exactly
  // this argument. Only then may a WebDriver session take the main window.
  bool automation = false;
};

LaunchArguments parse_launch_arguments(std::span<const std::string_view> args);

}  // namespace pennory
