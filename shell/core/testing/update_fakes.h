/*
 * Replaces network, installer and clock with scripted outcomes and a record of what the update
 * code asked for. A test sets routes, error fields or hooks first, runs the code, then reads the
 * public vectors. None of the fakes takes a lock, so a test must not touch their state while
 * another thread is using it.
 */
#pragma once

// Fakes of the platform pieces the update code talks to.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/update/task_clock.h"
#include "platform/http_client.h"
#include "platform/installer.h"

namespace pennory::testing {

class FakeHttpClient : public platform::HttpClient {
 public:
  struct Route {
    long status = 200;
    std::vector<std::uint8_t> body;
    std::optional<std::string> error;  // a transport failure instead of an answer
  };

  void serve(const std::string& url, std::string body, long status = 200) {
    routes_[url] = Route{status, {body.begin(), body.end()}, std::nullopt};
  }
  void serve_bytes(const std::string& url, std::vector<std::uint8_t> body) {
    routes_[url] = Route{200, std::move(body), std::nullopt};
  }
  void fail(const std::string& url, std::string error) {
    routes_[url] = Route{0, {}, std::move(error)};
  }

  Result<platform::HttpResponse> get(const platform::HttpRequest& request) override {
    // Recorded before the lookup, so refused and failing requests count too.
    requests.push_back(request);
    // The hook also runs before the lookup, so it can add or change the route that answers this
    // very request.
    if (on_request) on_request(request);
    auto it = routes_.find(request.url);
    if (it == routes_.end()) return make_error("http", "Connection refused");
    if (it->second.error) return make_error("http", *it->second.error);
    return platform::HttpResponse{it->second.status, it->second.body};
  }

  std::vector<platform::HttpRequest> requests;
  std::function<void(const platform::HttpRequest&)> on_request;

 private:
  std::map<std::string, Route> routes_;
};

class FakeInstaller : public platform::Installer {
 public:
  Result<void> start(std::span<const std::uint8_t> package, const std::string& version,
                     const Verify& verify) override {
    std::vector<std::uint8_t> bytes(package.begin(), package.end());
    // Flips all bits of the first byte, for example 0x45 to 0xba, so the flag needs a package that
    // is not empty.
    if (corrupt_on_disk) bytes.front() ^= 0xff;
    // Verification sees the possibly altered copy and comes before start_error, so a bad package
    // reports the verifier's error. Only a package that passes both checks is added to `started`.
    if (auto ok = verify(bytes); !ok) return ok;
    if (start_error) return make_error("installer", *start_error);
    started.push_back({std::move(bytes), version});
    return {};
  }

  struct Started {
    std::vector<std::uint8_t> package;
    std::string version;
  };
  std::vector<Started> started;
  std::optional<std::string> start_error;
  bool corrupt_on_disk = false;  // the copy about to run differs from memory
};

// Records each wait without sleeping; stops the task after `rounds` waits.
class FakeTaskClock : public update::TaskClock {
 public:
  explicit FakeTaskClock(int rounds) : rounds_(rounds) {}
  bool wait_for(std::chrono::seconds delay) override {
    if (on_wait) on_wait();
    // With rounds_ at 2, the first two waits are recorded and return true. The third returns false
    // and is not recorded, though on_wait has run for it as well.
    if (static_cast<int>(waits.size()) >= rounds_) return false;
    waits.push_back(delay);
    elapsed += delay;
    return true;
  }
  std::vector<std::chrono::seconds> waits;
  std::chrono::seconds elapsed{0};
  std::function<void()> on_wait;  // runs at the start of every wait

 private:
  int rounds_;
};

}  // namespace pennory::testing
