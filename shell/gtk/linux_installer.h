#pragma once

#include <filesystem>

#include "platform/installer.h"

namespace pennory::gtk {

// Passive installation on Linux: the package is an executable (a
// self-installing script or binary). It is written to a private file in
// `dir`, checked again as read back from there, and started detached with
// the argument "--passive"; starting the new version is the package's job.
class LinuxInstaller final : public platform::Installer {
 public:
  explicit LinuxInstaller(std::filesystem::path dir);
  Result<void> start(std::span<const std::uint8_t> package, const std::string& version,
                     const Verify& verify) override;

 private:
  std::filesystem::path dir_;
};

}  // namespace pennory::gtk
