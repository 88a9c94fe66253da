#pragma once
// Everything a request handler may need, created once per `serve` run.

#include <memory>

#include "app/config.h"
#include "app/features.h"
#include "app/hooks.h"
#include "core/log.h"
#include "core/rate_limiter.h"
#include "db/db_pool.h"
#include "mail/mailer.h"

namespace notes {

struct App {
  explicit App(ServeConfig cfg, std::unique_ptr<Log> sink = std::make_unique<StderrLog>())
      : config(std::move(cfg)),
        db(config.dataDir + "/notes.db"),
        mailer(config.mailDir),
        ownLog(std::move(sink)),
        log(*ownLog) {}

  ServeConfig config;
  DbPool db;
  Mailer mailer;
  RateLimiter limiter;
  Hooks hooks;

 private:
  std::unique_ptr<Log> ownLog;

 public:
  Log& log;  // every diagnostic line of the run, workers' too
  // Declared last so that features (workers) end before the pool they use.
  Features features;
};

}  // namespace notes
