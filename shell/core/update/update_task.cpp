/*
 * Looks for updates in the background, one round at a time: fetch the manifest, download the
 * package, verify it and park it. A failed step ends the round with a log line and the idle state,
 * and the loop simply tries again after the next wait. The slot is shared with the install side,
 * and a filled slot makes a round do nothing.
 */
#include "core/update/update_task.h"

#include "core/minisign.h"

namespace pennory::update {
namespace {
Error fail(std::string message) { return make_error("update", std::move(message)); }
}  // namespace

UpdateTask::UpdateTask(UpdateConfig config, GuardedSlot<ParkedUpdate>& pending,
                       platform::HttpClient& http, Log& log)
    : config_(std::move(config)), pending_(pending), http_(http), log_(log) {}

// The first check comes after 10 seconds, later ones 21600 seconds (six hours) after the previous
// round ended. If the first wait answers false, no check runs at all.
void UpdateTask::run(TaskClock& clock) {
  state_ = TaskState::kWaitingFirst;
  if (clock.wait_for(kFirstCheckDelay)) {
    do {
      check_once();
    } while (clock.wait_for(kCheckInterval));
  }
  state_ = TaskState::kStopped;
}

void UpdateTask::check_once() {
  // A parked package is kept even if a newer release has appeared since; searching resumes in the
  // first round after it was taken.
  if (pending_.has_value()) {
    state_ = TaskState::kParked;
    return;
  }
  state_ = TaskState::kChecking;
  auto found = fetch_manifest();
  if (!found) {
    log_.write_line("检查更新失败: " + found.error().message);
    state_ = TaskState::kIdle;
    return;
  }
  // Two layers: the result says whether the check worked, the optional inside whether it found
  // something newer.
  if (!found->has_value()) {
    state_ = TaskState::kIdle;
    return;
  }
  UpdateInfo info = std::move(**found);
  log_.write_line("发现新版本 " + info.version + "，后台下载");
  state_ = TaskState::kDownloading;
  auto package = download(info);
  if (!package) {
    log_.write_line("检查更新失败: " + package.error().message);
    state_ = TaskState::kIdle;
    return;
  }
  // Parking precedes the state change, so kParked is not shown before the slot is filled. Taking
  // the package does not reset the state; the next round does.
  pending_.put(ParkedUpdate{info.version, to_json(info), std::move(*package)});
  state_ = TaskState::kParked;
}

Result<std::optional<UpdateInfo>> UpdateTask::fetch_manifest() {
  // The key is checked before any network use so that a build without a
  // usable key reports that, once per round, instead of downloading for
  // nothing.
  auto key = minisign::parse_public_key(config_.public_key);
  if (!key) return key.error();
  if (config_.endpoint.empty()) return fail("the update endpoint is not configured");
  auto response = http_.get({config_.endpoint, "application/json", config_.max_manifest_bytes});
  if (!response) return response.error();
  // Any 2xx passes, but an empty body, as with 204, then fails in check_manifest as not being a
  // JSON object.
  if (response->status < 200 || response->status > 299) {
    return fail("Update manifest request failed with status: " + std::to_string(response->status));
  }
  // A view into the response, which must stay alive until check_manifest has copied out its
  // fields.
  std::string_view body(reinterpret_cast<const char*>(response->body.data()),
                        response->body.size());
  return check_manifest(body, config_.target, config_.current_version);
}

Result<std::vector<std::uint8_t>> UpdateTask::download(const UpdateInfo& info) {
  auto response = http_.get({info.url, "application/octet-stream", config_.max_package_bytes});
  if (!response) return response.error();
  if (response->status < 200 || response->status > 299) {
    return fail("Download request failed with status: " + std::to_string(response->status));
  }
  auto key = minisign::parse_public_key(config_.public_key);
  if (!key) return key.error();
  // Verifying before returning ensures that check_once parks only packages whose signature
  // matched.
  if (auto ok = minisign::verify(*key, response->body, info.signature); !ok) {
    return ok.error();
  }
  // The explicit move avoids copying a package that may be hundreds of megabytes.
  return std::move(response->body);
}

}  // namespace pennory::update
