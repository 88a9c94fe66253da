/*
 * Serves canned HTTP answers from an httplib server that runs on its own thread, on a loopback
 * port picked by the system. The constructor registers the routes, binds, starts the thread and
 * returns once the server reports that it is running, so url() can be used straight away. hold()
 * and release() flip a flag under a mutex, and the pre-routing handler makes requests wait on that
 * flag before a route is chosen.
 */
#include "tests/fixture_site.h"

#include <chrono>

namespace notes::test {
namespace {

// An absent parameter gives the fallback; one that is present but not a number makes std::stoul
// throw.
std::size_t sizeParam(const httplib::Request& req, const char* name, std::size_t fallback) {
  return req.has_param(name) ? std::stoul(req.get_param_value(name)) : fallback;
}

// Byte k of a body is k mod 256 wherever the chunks are cut: offset 300 starts with 0x2C (300 -
// 256 = 44). The joined chunks of /slow therefore equal the /bytes answer of the same size.
std::string patterned(std::size_t offset, std::size_t n) {
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>((offset + i) & 0xFF);
  return out;
}

}  // namespace

FixtureSite::FixtureSite() {
  server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex while it sleeps, so release() can still take it.
    released_.wait(lock, [this] { return !held_; });
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server_.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(patterned(0, sizeParam(req, "size", 1024)), "application/octet-stream");
  });
  server_.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
    std::size_t size = sizeParam(req, "size", 1 << 20);
    std::size_t chunk = sizeParam(req, "chunk", 64 * 1024);
    auto delay = std::chrono::milliseconds(sizeParam(req, "ms", 50));
    // The provider runs after this handler has returned, hence the captures by value. With
    // size=100000 and chunk=65536 it sends 65536 bytes, then 34464, and the third call, at offset
    // 100000, ends the body.
    res.set_chunked_content_provider(
        "application/octet-stream",
        [size, chunk, delay](std::size_t offset, httplib::DataSink& sink) {
          if (offset >= size) {
            sink.done();
            return true;
          }
          std::this_thread::sleep_for(delay);
          std::string part = patterned(offset, std::min(chunk, size - offset));
          return sink.write(part.data(), part.size());
        },
        [this, size](bool success) {
          // Counted on a server thread while the test's thread reads it, which is why the counter
          // is atomic.
          if (!success) ++abandoned_;
          (void)size;
        });
  });
  server_.Get("/named", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Disposition",
                   "attachment; filename=\"report.pdf\"; "
                   "filename*=UTF-8''%E5%B9%B4%E5%BA%A6%E6%8A%A5%E5%91%8A.pdf");
    res.set_content("%PDF-1.4\n%fixture\n", "application/pdf");
  });
  server_.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
    res.status = 302;
    res.set_header("Location", req.get_param_value("to"));
  });
  server_.Get("/page", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"(<!doctype html><html><head><meta charset="utf-8">
      <title>Fallback title</title>
      <meta property="og:title" content="Fixture &amp; article">
      <meta property="og:description" content="What the fixture page is about.">
      <meta property="og:image" content="/cover.jpg">
      <meta property="og:site_name" content="Fixture Site">
      <meta name="author" content="Lin Ma">
      </head><body><p>Body</p></body></html>)",
                    "text/html; charset=utf-8");
  });
  server_.Get("/gbk", [](const httplib::Request&, httplib::Response& res) {
    // "<title>中文标题</title>" in GBK.
    res.set_content("<html><head><title>\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2</title></head></html>",
                    "text/html; charset=gbk");
  });
  server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("gone", "text/plain");
  });
  // Binding comes before the thread starts, so port_ is already set when requests can arrive.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

FixtureSite::~FixtureSite() {
  // A request still held would keep its worker thread waiting and the server could not finish
  // shutting down, so the hold is lifted before stop().
  release();
  server_.stop();
  thread_.join();
}

void FixtureSite::hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void FixtureSite::release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  released_.notify_all();
}

std::string FixtureSite::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace notes::test
