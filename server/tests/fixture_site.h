#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace notes::test {

// A small web site on 127.0.0.1 standing in for the internet in import and enrichment tests.
//   /bytes?size=N            N bytes (0x00..0xFF repeating) with a Content-Length
//   /slow?size=N&chunk=C&ms=D  N bytes in chunks of C every D ms, without a length
//   /named                   a PDF whose name comes from Content-Disposition (UTF-8)
//   /redirect?to=URL         302 to URL
//   /page                    an article with Open Graph tags and a relative cover image
//   /gbk                     a page in GBK with only a <title>
//   /missing                 404
class FixtureSite {
 public:
  FixtureSite();
  ~FixtureSite();
  FixtureSite(const FixtureSite&) = delete;
  FixtureSite& operator=(const FixtureSite&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const;
  // Requests of /slow that ended before sending everything (the client went away).
  int abandonedTransfers() const { return abandoned_; }

  // While held, every request waits before it is answered: a test sees the
  // server's job still running however fast the loopback fetch would be.
  void hold();
  void release();

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> abandoned_{0};
};

}  // namespace notes::test
