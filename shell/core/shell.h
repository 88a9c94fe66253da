#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/asset_server.h"
#include "core/command_table.h"
#include "core/features.h"
#include "core/log.h"
#include "core/navigation_policy.h"
#include "core/packed_assets.h"
#include "core/shared_slots.h"
#include "core/window_state.h"
#include "platform/platform.h"

namespace pennory {

// The shell's application object: owns the components and the shared slots
// for the whole run and glues the platform pieces together in a fixed order.
class Shell {
 public:
  struct Options {
    const AssetBundle* assets = nullptr;
    std::filesystem::path window_state_path;  // .window-state.json
    std::string service_origin;               // for the content-security policy
  };

  Shell(platform::Platform& platform, Log& log, Options options, FeatureFactories factories = {});
  ~Shell();

  // Start-up steps 2 to 5: components, slots, commands, then the setup.
  // Answers the setup's error; the caller prints the failure line.
  Result<void> start();

  // Unminimises, shows and focuses the main window; failures are ignored.
  void show_main_window();
  // Writes size, position and maximised flag of every window; failures ignored.
  void save_window_state();
  platform::Window* main_window();

  platform::Platform& platform() { return platform_; }
  Log& log() { return log_; }
  SharedSlots& slots() { return slots_; }
  CommandTable& commands() { return commands_; }
  NavigationPolicy& navigation() { return *navigation_; }
  WindowStateFile& window_state() { return window_state_; }
  // Present from start-up step 3 on.
  UpdaterFeature* updater() { return updater_.get(); }

  // Handles a bridge call from a page of the given window.
  Result<nlohmann::json> handle_command(std::string_view window_label, std::string_view command,
                                        const nlohmann::json& args);

 private:
  Result<void> setup();
  Result<void> create_main_window();

  platform::Platform& platform_;
  Log& log_;
  Options options_;
  FeatureFactories factories_;
  WindowStateFile window_state_;
  std::unique_ptr<NavigationPolicy> navigation_;
  std::unique_ptr<AssetServer> assets_;
  // Before updater_: the update thread writes into the slots until the
  // updater's destructor has joined it.
  SharedSlots slots_;
  std::unique_ptr<UpdaterFeature> updater_;
  CommandTable commands_;
  std::unique_ptr<TrayFeature> tray_;
  std::unique_ptr<ShortcutFeature> shortcut_;
};

}  // namespace pennory
