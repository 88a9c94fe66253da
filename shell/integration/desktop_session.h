#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pennory::testing {

// A child process; killed (SIGKILL) when still running at destruction.
class Child {
 public:
  Child() = default;
  Child(pid_t pid) : pid_(pid) {}
  Child(Child&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
  Child& operator=(Child&& other) noexcept;
  ~Child();

  pid_t pid() const { return pid_; }
  // Exit code once it ended within the timeout (128 + signal for a signal).
  std::optional<int> wait_for(std::chrono::milliseconds timeout);
  void terminate();  // SIGTERM

 private:
  pid_t pid_ = -1;
};

// A private X display (Xvfb) plus private XDG folders, and a recording
// stand-in registered as the desktop's default web browser through the
// standard mechanisms: a .desktop file and mimeapps.list.
class DesktopSession {
 public:
  DesktopSession();
  ~DesktopSession();

  const std::filesystem::path& root() const { return root_; }
  const std::string& display() const { return display_; }
  std::filesystem::path config_dir() const;  // the shell's own config folder

  // Starts a program with this session's environment; stderr goes to `log`.
  // `overrides` ("NAME=value") replace entries of the same name.
  Child spawn(const std::string& program, const std::filesystem::path& log,
              const std::vector<std::string>& overrides = {}) const;

  Child spawn_args(const std::vector<std::string>& argv, const std::filesystem::path& log) const;

  // Addresses the stand-in browser was asked to open, in arrival order.
  std::vector<std::string> opened_urls() const;

 private:
  std::filesystem::path root_;
  std::string display_;
  Child xvfb_;
  std::vector<std::string> env_;
};

std::string read_text(const std::filesystem::path& path);

// Polls `done` until it holds or the timeout passes; answers the last result.
bool eventually(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(30));

std::string url_decode(std::string_view text);

}  // namespace pennory::testing
