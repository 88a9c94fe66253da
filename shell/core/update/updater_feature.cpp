/*
 * Connects the update task and the installer to the shell's commands, log and pending slot, and
 * runs the task on a thread that the destructor ends.
 */
#include "core/update/updater_feature.h"

#include "core/shell.h"

namespace pennory::update {

// The config is copied into the task, not moved, because install_ still reads its public key
// afterwards.
UpdaterFeatureImpl::UpdaterFeatureImpl(Shell& shell, UpdateConfig config,
                                       std::unique_ptr<platform::HttpClient> http,
                                       std::unique_ptr<platform::Installer> installer)
    : shell_(shell),
      http_(std::move(http)),
      installer_(std::move(installer)),
      task_(config, shell.slots().pending, *http_, shell.log()),
      install_(config.public_key, shell.slots().pending, *installer_, shell.log(),
               [&shell] { shell.platform().app.quit(0); }) {}

UpdaterFeatureImpl::~UpdaterFeatureImpl() {
  // Both wake-ups must come before the join, which would otherwise wait for a long sleep or
  // transfer to finish. The join in turn keeps the members alive until the thread has stopped
  // using them.
  clock_.stop();
  http_->cancel();
  if (thread_.joinable()) thread_.join();
}

void UpdaterFeatureImpl::register_commands(CommandTable& table) {
  table.add("update_status", [this](const nlohmann::json&) -> Result<nlohmann::json> {
    auto version = install_.status();
    return version ? nlohmann::json(*version) : nlohmann::json();
  });
  table.add("install_update", [this](const nlohmann::json&) -> Result<nlohmann::json> {
    if (auto error = install_.install_update([this] { shell_.save_window_state(); })) {
      return make_error("no_update", *error);
    }
    return nlohmann::json();
  });
}

void UpdaterFeatureImpl::start_task() {
  // A repeated call does nothing, since assigning over a joinable thread would terminate the
  // program.
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { task_.run(clock_); });
}

}  // namespace pennory::update
