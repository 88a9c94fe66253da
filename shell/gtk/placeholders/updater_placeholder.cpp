// Stand-in until the self-updater lands: nothing is ever parked, so
// update_status answers null and install_update fails as with no download.
// Delete this file when adding the real updater.
#include "core/features.h"
#include "core/shell.h"

namespace pennory {
namespace {

class NoUpdater final : public UpdaterFeature {
 public:
  explicit NoUpdater(Shell& shell) : shell_(shell) {}

  void register_commands(CommandTable& table) override {
    table.add("update_status",
              [](const nlohmann::json&) -> Result<nlohmann::json> { return nlohmann::json(); });
    table.add("install_update", [this](const nlohmann::json&) -> Result<nlohmann::json> {
      shell_.save_window_state();
      if (try_install_pending()) return nlohmann::json();
      return make_error("no_update", "没有已下载的新版本");
    });
  }
  void start_task() override {}
  bool try_install_pending() override { return false; }

 private:
  Shell& shell_;
};

}  // namespace

std::unique_ptr<UpdaterFeature> make_updater(Shell& shell) {
  return std::make_unique<NoUpdater>(shell);
}

}  // namespace pennory
