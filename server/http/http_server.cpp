/*
 * Serves HTTP/1.1 with one event-loop thread for socket work and a worker pool for route handlers.
 * A connection waits for a first byte, reads the head, asks the router how to treat the body, and
 * either buffers it or lets the handler pull it. The handler runs on a worker, then control
 * returns to the loop, which writes the answer and waits for the next request or closes.
 * Connections share the limits, the router and a registry guarded by a mutex. Callers must listen
 * before they start; stopping closes sockets first, then waits for handlers, then ends the loop.
 */
#include "http/http_server.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "http/worker_pool.h"

namespace notes {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = net::ip::tcp;

namespace {

// Declared early because the registry in Shared holds pointers to connections.
class Connection;

}  // namespace

struct HttpServer::Shared {
  Shared(Router& r, TransportLimits l) : router(r), limits(l), pool(l.workers) {}

  Router& router;
  TransportLimits limits;
  // Declared before the loop: connections still queued in it when it is
  // destroyed unregister themselves here.
  std::mutex mutex;  // guards perAddress and live; connections end on any thread
  // Open connections by peer address; an entry goes away when its count falls to zero.
  std::map<std::string, unsigned> perAddress;
  // Weak pointers keep the registry from holding connections open. The raw pointer is the key
  // because a destructor can still use it to unregister, when its weak pointer has already
  // expired.
  std::map<Connection*, std::weak_ptr<Connection>> live;

  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::steady_timer retryTimer{io};
  WorkerPool pool;
  std::thread ioThread;
  // Set once by stop() and read on the loop, where it prevents new accepts, new answers and
  // further keep-alive waits.
  std::atomic<bool> stopping{false};

  void accept();
};

namespace {

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A CR or LF would end the header line early and turn the rest of the text into further headers or
// body.
bool headerValueSafe(std::string_view v) {
  return v.find('\r') == std::string_view::npos && v.find('\n') == std::string_view::npos;
}

// Pending operations and queued handlers hold a shared pointer to the connection, so it lives as
// long as work is outstanding and is destroyed once nothing refers to it. While a handler runs,
// the worker uses the request, response and streamed parser, and socket operations still go
// through the loop.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, HttpServer::Shared& shared, std::string address)
      : shared_(shared), stream_(std::move(socket)), address_(std::move(address)) {}

  // Undoes the count that accept() took. It locks the mutex, so the last reference must not be
  // dropped while that mutex is held.
  ~Connection() {
    std::lock_guard lock(shared_.mutex);
    shared_.live.erase(this);
    auto it = shared_.perAddress.find(address_);
    if (it != shared_.perAddress.end() && --it->second == 0) shared_.perAddress.erase(it);
  }

  void start() { waitForRequest(); }

  // On the event loop: ends the connection; pending operations fail.
  void shut() {
    // Errors are ignored because this can run more than once: closing makes pending operations
    // fail, and their callbacks call it again.
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
  }

 private:
  const TransportLimits& limits() const { return shared_.limits; }

  // Idle: a kept-alive connection waits for the first byte of its next request.
  void waitForRequest() {
    // A client may send its next request before reading the last answer. Those bytes are already
    // buffered, and waiting on the socket for more could stall until the idle timeout.
    if (buffer_.size() > 0) return readHead();
    stream_.expires_after(limits().idle);
    stream_.async_read_some(buffer_.prepare(4096),
                            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                              if (ec) return self->shut();
                              self->buffer_.commit(n);
                              self->readHead();
                            });
  }

  void readHead() {
    // Everything tied to the previous request is reset here; a Beast parser handles one message,
    // so a new one is made as well.
    req_ = HttpRequest{};
    res_ = HttpResponse{};
    full_.reset();
    streamed_.reset();
    bodyPulled_ = false;
    head_.emplace();
    head_->header_limit(static_cast<std::uint32_t>(limits().maxHeaderBytes));
    // The route's limit is applied once the head names the route.
    head_->body_limit(std::numeric_limits<std::uint64_t>::max());
    stream_.expires_after(limits().head);
    bhttp::async_read_header(
        stream_, buffer_, *head_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHead(ec); });
  }

  void onHead(beast::error_code ec) {
    if (ec == bhttp::error::header_limit) return refuse(431);
    // The client left or went silent, so there is nobody to answer; other parse errors get a 400.
    // The request is still blank in these early refusals, since its fields are filled in below.
    if (ec == bhttp::error::end_of_stream || ec == beast::error::timeout ||
        ec == net::error::operation_aborted || ec == net::error::connection_reset ||
        ec == net::error::eof)
      return shut();
    if (ec) return refuse(400);

    auto& msg = head_->get();
    // The parser's views point into its own storage, so the values are copied before it is moved
    // away.
    req_.method = std::string(msg.method_string());
    req_.target = std::string(msg.target());
    parseTarget(req_.target, req_.path, req_.params);
    req_.remote_addr = address_;
    for (const auto& field : msg)
      req_.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    keepAlive_ = msg.keep_alive();
    expectContinue_ = iequals(req_.get_header_value("Expect"), "100-continue");

    const BodyPlan plan = shared_.router.planBody(req_.method, req_.path);
    // A declared length over the limit is refused before any body is read. A chunked body declares
    // none, so the parser's body limit catches it in readBody() instead.
    if (auto length = head_->content_length(); length && *length > plan.maxBytes && !plan.streamed)
      return refuse(413);
    if (plan.streamed) {
      // The new parser takes over the head already read and goes on from there. The handler starts
      // before the body is read and pulls it through pullBody().
      streamed_.emplace(std::move(*head_));
      streamed_->body_limit(plan.maxBytes);
      head_.reset();
      return runHandler();
    }
    full_.emplace(std::move(*head_));
    full_->body_limit(plan.maxBytes);
    head_.reset();
    if (full_->is_done()) return bodyRead();
    // Such a client holds its body back until it gets the interim answer, so reading first would
    // leave both sides waiting.
    if (expectContinue_) {
      return writeContinue([self = shared_from_this()](beast::error_code ec) {
        if (ec) return self->shut();
        self->readBody();
      });
    }
    readBody();
  }

  void readBody() {
    // Renewed for each partial read, so it limits the wait between arrivals rather than the whole
    // upload.
    stream_.expires_after(limits().bodyProgress);
    bhttp::async_read_some(stream_, buffer_, *full_,
                           [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec == bhttp::error::body_limit) return self->refuse(413);
                             if (ec) return self->shut();
                             if (!self->full_->is_done()) return self->readBody();
                             self->bodyRead();
                           });
  }

  void bodyRead() {
    req_.body = std::move(full_->get().body());
    runHandler();
  }

  void runHandler() {
    // Handler time is not limited by the stream's deadline; streamed reads set their own.
    stream_.expires_never();
    shared_.pool.post([self = shared_from_this()] {
      if (self->streamed_) {
        ContentReader reader(
            [self](const ContentReceiver& receiver) { return self->pullBody(receiver); },
            self->req_.get_header_value("Content-Type"));
        self->shared_.router.handleStream(self->req_, self->res_, reader);
        // A body left unread cannot be skipped to find the next request.
        if (!self->streamed_->is_done()) self->keepAlive_ = false;
      } else {
        self->shared_.router.handle(self->req_, self->res_);
      }
      // The socket belongs to the loop, so the worker hands the finished answer back instead of
      // writing it itself.
      net::post(self->stream_.get_executor(), [self] { self->writeResponse(); });
    });
  }

  // Runs `op` on the event loop and waits, on a worker, for what it reports.
  beast::error_code onLoop(std::function<void(std::function<void(beast::error_code)>)> op) {
    std::promise<beast::error_code> done;
    auto result = done.get_future();
    net::post(stream_.get_executor(), [&op, &done, self = shared_from_this()] {
      op([&done](beast::error_code ec) { done.set_value(ec); });
    });
    return result.get();
  }

  // On a worker: hands the streamed body to `receiver` as it arrives.
  bool pullBody(const ContentReceiver& receiver) {
    // The body can be taken from the socket once; a later call just reports whether it was read to
    // the end.
    if (bodyPulled_) return streamed_->is_done();
    bodyPulled_ = true;
    if (streamed_->is_done()) return true;
    if (expectContinue_ && onLoop([this](auto done) { writeContinue(std::move(done)); }).failed())
      return false;
    std::vector<char> chunk(64 * 1024);
    while (!streamed_->is_done()) {
      auto ec = onLoop([this, &chunk](auto done) {
        // Beast fills this buffer and lowers size to the room left, so both are set again before
        // each read.
        streamed_->get().body().data = chunk.data();
        streamed_->get().body().size = chunk.size();
        stream_.expires_after(limits().bodyProgress);
        bhttp::async_read_some(
            stream_, buffer_, *streamed_,
            [done = std::move(done), self = shared_from_this()](beast::error_code ec, std::size_t) {
              self->stream_.expires_never();
              // need_buffer means the chunk is full, not that reading failed; the outer loop
              // delivers it and offers the space again.
              done(ec == bhttp::error::need_buffer ? beast::error_code() : ec);
            });
      });
      if (ec) return false;
      // With 60000 of the 65536 bytes still free, 5536 arrived. It can be zero when a read brought
      // only chunk framing, and the receiver is then not called.
      const std::size_t got = chunk.size() - streamed_->get().body().size;
      if (got > 0 && !receiver(chunk.data(), got)) return false;
    }
    return true;
  }

  void writeContinue(std::function<void(beast::error_code)> done) {
    // Cleared so the interim answer goes out once per request. The text is static because the
    // write outlives this call.
    expectContinue_ = false;
    static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    stream_.expires_after(limits().writeProgress);
    net::async_write(
        stream_, net::buffer(kContinue),
        [done = std::move(done), self = shared_from_this()](beast::error_code ec, std::size_t) {
          self->stream_.expires_never();
          done(ec);
        });
  }

  // An answer for a request that never reached a route; the connection ends.
  void refuse(int status) {
    keepAlive_ = false;
    stream_.expires_never();
    // The router builds the error answer, so it comes from the same place as other answers. This
    // runs on the loop, without a worker.
    shared_.router.refuse(req_, res_, statusError(status));
    writeResponse();
  }

  void writeResponse() {
    // During shutdown, a handler that finishes late has its connection closed without an answer.
    if (shared_.stopping) return shut();
    const int status = res_.status;
    // A handler can ask to close through this header. It is then removed along with the length and
    // transfer headers, because the server writes its own framing and a second copy could
    // contradict it.
    if (iequals(res_.get_header_value("Connection"), "close")) keepAlive_ = false;
    res_.headers.erase("Connection");
    res_.headers.erase("Content-Length");
    res_.headers.erase("Transfer-Encoding");
    const bool noBody = status == 204 || status == 304 || (status >= 100 && status < 200);
    const bool head = req_.method == "HEAD";
    // Taken before the body is dropped below, so HEAD announces the length a GET would send.
    // Statuses 1xx, 204 and 304 announce none.
    const std::uint64_t length = res_.file ? res_.file->length : res_.body.size();

    std::string& out = headBytes_;
    out = "HTTP/1.1 " + std::to_string(status) + " ";
    out += std::string(bhttp::obsolete_reason(bhttp::int_to_status(static_cast<unsigned>(status))));
    out += "\r\n";
    for (const auto& [name, value] : res_.headers) {
      if (!headerValueSafe(name) || !headerValueSafe(value)) continue;
      out += name + ": " + value + "\r\n";
    }
    if (!noBody) out += "Content-Length: " + std::to_string(length) + "\r\n";
    if (!keepAlive_) out += "Connection: close\r\n";
    out += "\r\n";
    if (noBody || head) {
      res_.body.clear();
      res_.file.reset();
    }
    // The buffers only point at headBytes_ and res_.body, so both must stay untouched until the
    // write completes. A file body follows in chunks afterwards.
    std::vector<net::const_buffer> buffers{net::buffer(headBytes_)};
    if (!res_.file && !res_.body.empty()) buffers.push_back(net::buffer(res_.body));
    stream_.expires_after(limits().writeProgress);
    net::async_write(stream_, buffers,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       if (ec) return self->shut();
                       if (self->res_.file) return self->writeFileChunk(0);
                       self->answered();
                     });
  }

  // Sends one chunk per call, each with its own deadline: 150000 bytes go out as 65536, 65536 and
  // 18928 when reads come back full. pread takes an explicit offset and leaves the descriptor's
  // position alone.
  void writeFileChunk(std::uint64_t sent) {
    const FileSlice& file = *res_.file;
    if (sent >= file.length) return answered();
    fileChunk_.resize(64 * 1024);
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileChunk_.size(), file.length - sent));
    ssize_t got =
        ::pread(*file.fd, fileChunk_.data(), want, static_cast<off_t>(file.offset + sent));
    // The file shrank or vanished under us: the announced length cannot be kept.
    if (got <= 0) return shut();
    stream_.expires_after(limits().writeProgress);
    net::async_write(stream_, net::buffer(fileChunk_.data(), static_cast<std::size_t>(got)),
                     [self = shared_from_this(), sent](beast::error_code ec, std::size_t n) {
                       if (ec) return self->shut();
                       self->writeFileChunk(sent + n);
                     });
  }

  void answered() {
    // Never headers or bodies: they carry tokens and passwords.
    if (limits().logRequests)
      shared_.router.app().log.writeLine(req_.method + " " + req_.path + " " +
                                         std::to_string(res_.status));
    // An idle connection keeps no request, answer or read buffer around.
    res_ = HttpResponse{};
    req_ = HttpRequest{};
    // Bytes left here are the start of the next request and must be kept.
    if (buffer_.size() == 0) buffer_.shrink_to_fit();
    if (keepAlive_ && !shared_.stopping) return waitForRequest();
    lingeringClose();
  }

  // Closing with unread bytes from the client makes the kernel reset the
  // connection, which can throw away the answer before the client reads it;
  // so stop sending, read and drop what still comes for a moment, then close.
  void lingeringClose() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    // A fixed end time, so a client that keeps trickling bytes cannot extend the wait.
    lingerUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    drain(0);
  }

  void drain(std::size_t dropped) {
    constexpr std::size_t kMaxDrainBytes = 64u * 1024 * 1024;
    // Checked before each read, so the total can pass 64 MiB by at most one 64 KiB chunk. A client
    // that closes its side ends the drain earlier through the error path.
    if (dropped > kMaxDrainBytes || std::chrono::steady_clock::now() >= lingerUntil_) return shut();
    fileChunk_.resize(64 * 1024);
    stream_.expires_at(lingerUntil_);
    stream_.async_read_some(net::buffer(fileChunk_), [self = shared_from_this(), dropped](
                                                         beast::error_code ec, std::size_t n) {
      if (ec) return self->shut();
      self->drain(dropped + n);
    });
  }

  HttpServer::Shared& shared_;
  beast::tcp_stream stream_;
  std::string address_;
  // Keeps bytes read past the current message, so it must carry over between requests.
  beast::flat_buffer buffer_;
  // These three take turns: head_ reads the headers, then hands its state to full_ or streamed_
  // depending on the route's plan.
  std::optional<bhttp::request_parser<bhttp::empty_body>> head_;
  std::optional<bhttp::request_parser<bhttp::string_body>> full_;
  std::optional<bhttp::request_parser<bhttp::buffer_body>> streamed_;
  HttpRequest req_;
  HttpResponse res_;
  bool keepAlive_ = true;
  bool expectContinue_ = false;
  bool bodyPulled_ = false;
  std::chrono::steady_clock::time_point lingerUntil_;
  std::string headBytes_;
  // Used for file chunks and later for draining, which starts after the answer is done, so the two
  // uses don't overlap.
  std::vector<char> fileChunk_;
};

}  // namespace

// Keeps one accept pending and renews it after each connection. Closing the acceptor or setting
// stopping ends the chain.
void HttpServer::Shared::accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (stopping || ec == net::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors (or a connection reset while queued): pause
      // briefly rather than spin, and let open connections finish.
      retryTimer.expires_after(std::chrono::milliseconds(50));
      retryTimer.async_wait([this](beast::error_code) {
        if (!stopping) accept();
      });
      return;
    }
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    // This fails if the peer has already gone; such connections share the empty address and its
    // count.
    auto peer = socket.remote_endpoint(ignored);
    std::string address = ignored ? std::string() : peer.address().to_string();
    std::shared_ptr<Connection> conn;
    {
      std::lock_guard lock(mutex);
      unsigned& count = perAddress[address];
      if (count < limits.maxConnectionsPerAddress) {
        // Counted before construction because the destructor takes the count back. With a cap of
        // 2, the third simultaneous connection from one address is closed.
        ++count;
        conn = std::make_shared<Connection>(std::move(socket), *this, address);
        live[conn.get()] = conn;
      }
    }
    if (conn) {
      conn->start();
    } else {
      // Over the cap for this address: refused before any byte is read.
      socket.close(ignored);
    }
    accept();
  });
}

HttpServer::HttpServer(Router& router, TransportLimits limits)
    : shared_(std::make_unique<Shared>(router, limits)) {}

HttpServer::~HttpServer() { stop(); }

// Tries the resolved addresses in order until one can be bound and listened on, and otherwise
// reports the last error. The bound port is returned because port 0 lets the system choose one.
Result<int> HttpServer::listen(const std::string& host, int port) {
  Shared& s = *shared_;
  beast::error_code ec;
  tcp::resolver resolver(s.io);
  auto found = resolver.resolve(host, std::to_string(port),
                                tcp::resolver::passive | tcp::resolver::numeric_service, ec);
  if (ec || found.empty())
    return Error{500, "listen", "cannot resolve " + host + ": " + ec.message()};
  for (const auto& entry : found) {
    beast::error_code step;
    tcp::acceptor& a = s.acceptor;
    if (a.is_open()) a.close(step);
    a.open(entry.endpoint().protocol(), step);
    // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
    if (!step) a.set_option(net::socket_base::reuse_address(true), step);
    if (!step) a.bind(entry.endpoint(), step);
    if (!step) a.listen(s.limits.backlog, step);
    if (!step) return static_cast<int>(a.local_endpoint().port());
    ec = step;
  }
  return Error{500, "listen", ec.message()};
}

void HttpServer::start() {
  Shared& s = *shared_;
  // Queued before the thread starts, since run() returns at once when the loop has no work.
  s.accept();
  s.ioThread = std::thread([&s] { s.io.run(); });
}

void HttpServer::stop() {
  Shared& s = *shared_;
  // The first call does the shutdown; later ones, including the destructor's, return at once.
  if (s.stopping.exchange(true)) return;
  // Without a running loop the task posted below would not run, and waiting for it would hang.
  if (!s.ioThread.joinable()) return;
  std::promise<void> closed;
  // Sockets and timers are used on the loop, so they are closed there. The wait below means stop()
  // must not be called from the loop thread itself.
  net::post(s.io, [&s, &closed] {
    beast::error_code ignored;
    s.acceptor.close(ignored);
    s.retryTimer.cancel();
    // Strong references are gathered under the lock but released after it, because a connection's
    // destructor locks the same mutex.
    std::vector<std::shared_ptr<Connection>> open;
    {
      std::lock_guard lock(s.mutex);
      for (auto& [ptr, weak] : s.live) {
        if (auto c = weak.lock()) open.push_back(std::move(c));
      }
    }
    for (auto& c : open) c->shut();
    closed.set_value();
  });
  closed.get_future().wait();
  // Handlers still running finish (their streamed reads now fail at once);
  // the loop keeps running until they have.
  s.pool.stop();
  s.io.stop();
  s.ioThread.join();
}

}  // namespace notes
