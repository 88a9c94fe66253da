#pragma once

#include <filesystem>

namespace pennory {

// Per-user folders of the application, named after the application
// identifier, following the XDG base-directory rules.
std::filesystem::path config_dir();   // $XDG_CONFIG_HOME/<id>, default ~/.config/<id>
std::filesystem::path data_dir();     // $XDG_DATA_HOME/<id>, default ~/.local/share/<id>
std::filesystem::path cache_dir();    // $XDG_CACHE_HOME/<id>, default ~/.cache/<id>
std::filesystem::path runtime_dir();  // $XDG_RUNTIME_DIR, else a private folder in /tmp

}  // namespace pennory
