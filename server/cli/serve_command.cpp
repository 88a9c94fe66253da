#include "cli/serve_command.h"

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <iostream>
#include <thread>

#include "app/app.h"
#include "cli/data_dir.h"
#include "http/http_server.h"
#include "http/static_files.h"
#include "routes.h"

namespace notes {

namespace {

bool parseSeconds(const std::string& text, int64_t& out) {
  if (text.empty() || text.size() > 12) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v <= 0) return false;
  out = v;
  return true;
}

bool parseListen(const std::string& text, std::string& host, int& port) {
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  const std::string p = text.substr(colon + 1);
  if (p.empty() || p.size() > 5) return false;
  port = 0;
  for (char c : p) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + (c - '0');
  }
  return port <= 65535;
}

// Every connection holds a descriptor, and the usual soft limit (1,024) is
// below what a server with many idle keep-alive clients needs.
void raiseOpenFileLimit() {
  rlimit lim{};
  if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
    lim.rlim_cur = lim.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &lim);
  }
}

std::string originOf(const std::string& url) {
  auto sep = url.find("://");
  if (sep == std::string::npos) return {};
  return url.substr(0, url.find('/', sep + 3));
}

int usage(const std::string& problem) {
  std::cerr << "notes-server serve: " << problem << "\n"
            << "usage: notes-server serve [--data DIR] [--listen HOST:PORT] [--web DIR]\n"
               "         [--downloads DIR] [--public-url URL] [--mail-dir DIR]\n"
               "         [--registration open|invite|closed]\n"
               "         [--verify-ttl SECONDS] [--reset-ttl SECONDS] [--session-ttl SECONDS]\n"
               "         [--log-requests] [--head-timeout SECONDS]\n"
               "         [--max-connections-per-address N]\n";
  for (const ExtraOption& o : extraServeOptions()) {
    std::cerr << "         [--" << o.name << (o.valueName ? std::string(" ") + o.valueName : "")
              << "]  " << o.help << "\n";
  }
  return 2;
}

Result<ServeConfig> parseArgs(int argc, char** argv) {
  ServeConfig cfg;
  cfg.dataDir = defaultDataDir();
  for (const ExtraOption& o : extraServeOptions()) cfg.extra[o.name] = o.defaultValue;
  bool publicUrlGiven = false;
  for (int i = 0; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    // An extra option without a value name is a switch: present means "1".
    bool isSwitch = false;
    for (const ExtraOption& o : extraServeOptions()) {
      if (!o.valueName && arg == std::string("--") + o.name) isSwitch = true;
    }
    if (arg == "--log-requests") {
      cfg.logRequests = true;
      continue;
    }
    if (isSwitch) {
      value = "1";
    } else if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      return badRequest("usage", "missing value after " + arg);
    }
    if (arg == "--data") {
      cfg.dataDir = value;
    } else if (arg == "--listen") {
      if (!parseListen(value, cfg.listenHost, cfg.listenPort)) {
        return badRequest("usage", "--listen wants HOST:PORT, not " + value);
      }
    } else if (arg == "--web") {
      cfg.webDir = value;
    } else if (arg == "--downloads") {
      cfg.downloadsDir = value;
    } else if (arg == "--public-url") {
      while (!value.empty() && value.back() == '/') value.pop_back();
      cfg.publicUrl = value;
      publicUrlGiven = true;
    } else if (arg == "--mail-dir") {
      cfg.mailDir = value;
    } else if (arg == "--registration") {
      if (value != "open" && value != "invite" && value != "closed") {
        return badRequest("usage", "--registration must be open, invite or closed");
      }
      cfg.registration = value;
    } else if (arg == "--head-timeout" || arg == "--max-connections-per-address") {
      int64_t n = 0;
      if (!parseSeconds(value, n)) return badRequest("usage", arg + " wants a positive number");
      (arg == "--head-timeout" ? cfg.headTimeoutSeconds : cfg.maxConnectionsPerAddress) = n;
    } else if (arg == "--verify-ttl" || arg == "--reset-ttl" || arg == "--session-ttl") {
      int64_t secs = 0;
      if (!parseSeconds(value, secs))
        return badRequest("usage", arg + " wants a number of seconds");
      (arg == "--verify-ttl"  ? cfg.verifyTtlSeconds
       : arg == "--reset-ttl" ? cfg.resetTtlSeconds
                              : cfg.sessionTtlSeconds) = secs;
    } else {
      bool known = false;
      for (const ExtraOption& o : extraServeOptions()) {
        if (arg == std::string("--") + o.name) {
          cfg.extra[o.name] = value;
          known = true;
        }
      }
      if (!known) return badRequest("usage", "unknown option " + arg);
    }
  }
  (void)publicUrlGiven;
  return cfg;
}

}  // namespace

int runServe(int argc, char** argv) {
  auto parsed = parseArgs(argc, argv);
  if (!parsed) return usage(parsed.error().message);
  ServeConfig cfg = std::move(parsed).value();

  auto db = openDataDir(cfg.dataDir);
  if (!db) {
    std::cerr << "notes-server: " << db.error().message << "\n";
    return 1;
  }
  db->reset();  // the pool opens its own connections

  // Signals are taken by sigwait() on the main thread below; every thread
  // started from here on inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  raiseOpenFileLimit();
  App app(cfg);
  Router router(app);
  for (const RouteGroup& g : routeGroups()) g.registerRoutes(router);

  TransportLimits limits;
  limits.logRequests = cfg.logRequests;
  limits.head = std::chrono::seconds(cfg.headTimeoutSeconds);
  limits.maxConnectionsPerAddress =
      static_cast<unsigned>(std::min<int64_t>(cfg.maxConnectionsPerAddress, 1 << 20));
  // Handlers block on the database and on streamed bodies, never on a slow
  // client's head or an idle connection, so the pool only needs room for
  // long uploads next to ordinary requests.
  limits.workers = std::max(16u, std::thread::hardware_concurrency() * 2);
  HttpServer server(router, limits);
  auto bound = server.listen(cfg.listenHost, cfg.listenPort);
  if (!bound) {
    std::cerr << "notes-server: cannot listen on " << cfg.listenHost << ":" << cfg.listenPort
              << ": " << bound.error().message << "\n";
    return 1;
  }
  const int port = *bound;
  const std::string hostText =
      cfg.listenHost.find(':') != std::string::npos ? "[" + cfg.listenHost + "]" : cfg.listenHost;
  if (app.config.publicUrl.empty()) {
    app.config.publicUrl = "http://" + hostText + ":" + std::to_string(port);
  }

  std::thread precompressing;
  std::shared_ptr<StaticFolder> ui;
  if (cfg.webDir) {
    ui = std::make_shared<StaticFolder>(
        *cfg.webDir,
        StaticOptions{.indexFallback = true, .serviceOrigin = originOf(app.config.publicUrl)});
    router.mountStatic("/", ui);
    // The product's own layout puts the app under /note/ (the desktop shell's
    // site and download locations point there), so the same build answers
    // both; its site page comes with the UI build.
    router.mountStatic("/note/", ui);
    auto site = std::make_shared<StaticFolder>(
        std::filesystem::path(*cfg.webDir) / "site",
        StaticOptions{.indexFallback = false,
                      .serviceOrigin = originOf(app.config.publicUrl),
                      .directoryIndex = true,
                      .cors = false});
    for (const char* prefix : {"/site/", "/note/site/"}) router.mountStatic(prefix, site);
    // Compressed once at the highest levels, in the background: until then a
    // first request compresses at a quick level itself.
    precompressing = std::thread([ui] { ui->precompressAll(); });
  }

  // The download location answers from the release folder, or 404: never the
  // app's page, whose relative asset paths would then load HTML as scripts.
  std::shared_ptr<StaticFolder> downloads;
  if (cfg.downloadsDir) {
    downloads = std::make_shared<StaticFolder>(
        *cfg.downloadsDir,
        StaticOptions{
            .indexFallback = false, .serviceOrigin = {}, .directoryIndex = true, .cors = true});
  }
  for (const char* prefix : {"/download/", "/note/download/"})
    router.mountStatic(prefix, downloads);

  server.start();
  for (auto& start : app.hooks.onStart) start();
  std::cout << "notes-server listening on http://" << hostText << ":" << port << std::endl;

  int sig = 0;
  sigwait(&stopSignals, &sig);
  server.stop();
  if (ui) ui->stopPrecompressing();
  if (precompressing.joinable()) precompressing.join();
  for (auto& stop : app.hooks.onStop) stop();
  std::cout << "notes-server stopped" << std::endl;
  return 0;
}

}  // namespace notes
