#pragma once

#include "core/command_table.h"
#include "core/navigation_policy.h"

namespace pennory {

// The app-version and open-URL commands every shell build has. open_url is
// registered but never granted to the main window.
void add_builtin_commands(CommandTable& table, NavigationPolicy& policy);

}  // namespace pennory
