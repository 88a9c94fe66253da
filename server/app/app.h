#pragma once
// Everything a request handler may need, created once per `serve` run.

#include "app/config.h"
#include "app/hooks.h"
#include "core/rate_limiter.h"
#include "db/db_pool.h"
#include "mail/mailer.h"

namespace notes {

struct App {
  explicit App(ServeConfig cfg)
      : config(std::move(cfg)), db(config.dataDir + "/notes.db"), mailer(config.mailDir) {}

  ServeConfig config;
  DbPool db;
  Mailer mailer;
  RateLimiter limiter;
  Hooks hooks;
};

}  // namespace notes
