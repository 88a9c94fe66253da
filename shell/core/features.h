#pragma once

#include <memory>

#include "core/command_table.h"
#include "core/result.h"

namespace pennory {

class Shell;

// Extension points of the start-up. Each feature is created by a factory
// declared below and defined in exactly one source file of the backend
// (shell/gtk/updater_factory.cpp, shell/gtk/tray_factories.cpp); a new feature
// adds its interface here, a factory there and a member of FeatureFactories,
// through which the tests pass fakes.

// The self-updater: created at start-up step 3, its task started by the setup.
class UpdaterFeature {
 public:
  virtual ~UpdaterFeature() = default;
  // Adds update_status and install_update (start-up step 4).
  virtual void register_commands(CommandTable& table) = 0;
  // Setup step 4: starts the background update task.
  virtual void start_task() = 0;
  // Starts the installer of a parked update (the process then ends); answers
  // whether an installation was started. Used by install_update and the tray's
  // quit item.
  virtual bool try_install_pending() = 0;
};

// The tray icon and menu: created at start-up step 4, built by the setup.
class TrayFeature {
 public:
  virtual ~TrayFeature() = default;
  // Adds set_ui_lang (start-up step 4).
  virtual void register_commands(CommandTable& table) = 0;
  // Setup step 3; a failure ends the start-up.
  virtual Result<void> build() = 0;
};

// The global quick-note shortcut: created at start-up step 4.
class ShortcutFeature {
 public:
  virtual ~ShortcutFeature() = default;
  // Setup step 5; a failure is only logged by the caller.
  virtual Result<void> register_shortcut() = 0;
};

std::unique_ptr<UpdaterFeature> make_updater(Shell& shell);
std::unique_ptr<TrayFeature> make_tray(Shell& shell);
std::unique_ptr<ShortcutFeature> make_global_shortcut(Shell& shell);

// The factories as the shell calls them; tests pass fakes.
struct FeatureFactories {
  std::unique_ptr<UpdaterFeature> (*updater)(Shell&) = &make_updater;
  std::unique_ptr<TrayFeature> (*tray)(Shell&) = &make_tray;
  std::unique_ptr<ShortcutFeature> (*shortcut)(Shell&) = &make_global_shortcut;
};

}  // namespace pennory
