/*
 * Works each folder out from the environment on every call, with no caching: an absolute XDG value
 * or a default, then the application identifier for config, data and cache. No folder is created
 * here.
 */
#include "core/paths.h"

#include <build_settings.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace pennory {
namespace {

std::filesystem::path home() {
  const char* h = std::getenv("HOME");
  return h && *h ? std::filesystem::path(h) : std::filesystem::path("/tmp");
}

// The XDG rules ignore relative values.
std::filesystem::path xdg(const char* name, const std::filesystem::path& fallback) {
  const char* v = std::getenv(name);
  if (v && *v == '/') return v;
  return fallback;
}

std::filesystem::path app(std::filesystem::path base) {
  return base / std::string(build_settings::APP_IDENTIFIER);
}

}  // namespace

std::filesystem::path config_dir() { return app(xdg("XDG_CONFIG_HOME", home() / ".config")); }
std::filesystem::path data_dir() { return app(xdg("XDG_DATA_HOME", home() / ".local/share")); }
std::filesystem::path cache_dir() { return app(xdg("XDG_CACHE_HOME", home() / ".cache")); }

// The identifier is not appended here, so file names inside must be distinctive. Without an
// absolute XDG value, user id 1000 gets /tmp/pennory-1000.
std::filesystem::path runtime_dir() {
  return xdg("XDG_RUNTIME_DIR", std::filesystem::path("/tmp") /
                                    ("pennory-" + std::to_string(static_cast<long>(getuid()))));
}

}  // namespace pennory
