#pragma once

#include <memory>
#include <thread>

#include "core/features.h"
#include "core/update/task_clock.h"
#include "core/update/update_install.h"
#include "core/update/update_task.h"
#include "platform/http_client.h"
#include "platform/installer.h"

namespace pennory::update {

// The self-updater as the start-up sees it: update_status, install_update,
// the background task on its own thread, and the install used by quit.
class UpdaterFeatureImpl final : public UpdaterFeature {
 public:
  UpdaterFeatureImpl(Shell& shell, UpdateConfig config, std::unique_ptr<platform::HttpClient> http,
                     std::unique_ptr<platform::Installer> installer);
  // Stops the task: wakes its wait and abandons a transfer in progress.
  ~UpdaterFeatureImpl() override;

  void register_commands(CommandTable& table) override;
  void start_task() override;
  bool try_install_pending() override { return install_.try_install_pending(); }

 private:
  Shell& shell_;
  std::unique_ptr<platform::HttpClient> http_;
  std::unique_ptr<platform::Installer> installer_;
  UpdateTask task_;
  UpdateInstall install_;
  SteadyTaskClock clock_;
  std::thread thread_;
};

}  // namespace pennory::update
