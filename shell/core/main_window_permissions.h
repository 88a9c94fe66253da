#pragma once

#include <string_view>

#include "core/command_table.h"

namespace pennory {

inline constexpr std::string_view kMainWindowLabel = "main";

// The only commands pages of the main window may call. Everything else, the
// open-URL command included, is refused: the UI then navigates and the
// navigation policy opens the address in the browser.
void grant_main_window_commands(CommandTable& table);

}  // namespace pennory
