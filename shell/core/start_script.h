#pragma once

#include <string>
#include <string_view>

namespace pennory {

// The script every page of the main window gets at document start, top frame
// only: the frozen platform name for the mobile-bridge library and the shell
// bridge object whose invoke(command, args) answers a promise of the
// command's JSON answer, rejected with the command's error text.
//   platform_name   the operating system's short name ("linux")
//   bridge_name     the global property, e.g. "__PENNORY_SHELL__"
//   handler_name    the web view's script message handler carrying invoke
std::string build_start_script(std::string_view platform_name, std::string_view bridge_name,
                               std::string_view handler_name);

}  // namespace pennory
