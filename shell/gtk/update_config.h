#pragma once

#include "core/update/update_task.h"

namespace pennory::gtk {

// Endpoint, public key and running version of the updater, from the build
// settings. Weak, so that a test executable can link its own definition
// pointing at a loopback server and a throw-away key; the shipped program
// has no way to change them at run time.
update::UpdateConfig update_config();

}  // namespace pennory::gtk
