#pragma once

#include "core/tray/tray_controller.h"

namespace pennory {
class Shell;
}

namespace pennory::tray {

// The tray's and the shortcut's view of the running shell.
ShellActions shell_actions(Shell& shell);

}  // namespace pennory::tray
