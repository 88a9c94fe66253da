#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "core/log.h"
#include "core/shared_slots.h"
#include "core/update/manifest.h"
#include "core/update/task_clock.h"
#include "platform/http_client.h"

namespace pennory::update {

struct UpdateConfig {
  std::string endpoint;         // URL of the update manifest
  std::string public_key;       // Base64 text of a minisign public-key file
  std::string current_version;  // the running version
  std::string target;           // platform key, see platform_key()
  std::size_t max_manifest_bytes = 1 << 20;
  std::size_t max_package_bytes = std::size_t{512} << 20;
};

inline constexpr std::chrono::seconds kFirstCheckDelay{10};
inline constexpr std::chrono::seconds kCheckInterval{21600};

enum class TaskState { kWaitingFirst, kChecking, kDownloading, kParked, kIdle, kStopped };

// Background search for a newer signed release: waits, checks, downloads,
// verifies and parks the package in the `Pending` slot. The slot's lock is never
// held while the network is in use.
class UpdateTask {
 public:
  UpdateTask(UpdateConfig config, GuardedSlot<ParkedUpdate>& pending, platform::HttpClient& http,
             Log& log);

  // Runs until `clock` answers that the task should stop.
  void run(TaskClock& clock);

  // Steps 2 to 6 of one round: skip while parked, else check and maybe park.
  void check_once();

  TaskState state() const { return state_.load(); }

 private:
  Result<std::optional<UpdateInfo>> fetch_manifest();
  Result<std::vector<std::uint8_t>> download(const UpdateInfo& info);

  UpdateConfig config_;
  GuardedSlot<ParkedUpdate>& pending_;
  platform::HttpClient& http_;
  Log& log_;
  std::atomic<TaskState> state_{TaskState::kWaitingFirst};
};

}  // namespace pennory::update
