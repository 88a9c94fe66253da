#pragma once
// Settings of one `serve` run, from the command line.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace notes {

struct ServeConfig {
  std::string dataDir;
  std::string listenHost = "127.0.0.1";
  int listenPort = 8780;
  std::optional<std::string> webDir;
  // A release folder (manifest.json, update manifests, packages) served at the
  // download location; without one that location answers 404.
  std::optional<std::string> downloadsDir;
  std::string publicUrl;  // without a trailing slash; defaults to http://HOST:PORT
  std::optional<std::string> mailDir;
  std::string registration = "invite";  // the default until an administrator chooses
  int64_t verifyTtlSeconds = 24 * 3600;
  int64_t resetTtlSeconds = 30 * 60;
  int64_t sessionTtlSeconds = 30 * 24 * 3600;
  // Largest request the HTTP layer reads at all; JSON routes apply a smaller
  // cap of their own. Upload routes may need this raised.
  size_t maxRequestBytes = 64u * 1024 * 1024;
  size_t maxJsonBytes = 2u * 1024 * 1024;
  bool logRequests = false;  // --log-requests: method, path and status on stderr
  // --head-timeout: the longest a request's head may take to arrive.
  int64_t headTimeoutSeconds = 15;
  // --max-connections-per-address: open connections one client address may hold
  // (behind a reverse proxy every client shares the proxy's address).
  int64_t maxConnectionsPerAddress = 512;
  int64_t defaultImageQuotaMb = 1024;
  int64_t defaultFilesQuotaMb = 10 * 1024;
  // Values of the options declared in extraServeOptions(), by option name
  // without the leading dashes.
  std::map<std::string, std::string> extra;

  bool mailEnabled() const { return mailDir.has_value(); }
};

// An option a feature adds to `serve`; listed in routes.cpp.
struct ExtraOption {
  const char* name;       // without dashes, e.g. "max-file-mb"
  const char* valueName;  // nullptr: a switch without a value
  const char* help;
  const char* defaultValue;
};

}  // namespace notes
