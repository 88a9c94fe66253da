/*
 * Lets one process per name run and turns each further start into a request to show the first
 * one's window. A file lock decides who is first; a Unix socket beside it carries "show" one way
 * and "ok" back. The first process calls acquire, then listen, which answers requests on its own
 * thread until the destructor stops it. A later process finishes its hand-over inside acquire and
 * has no use for listen.
 */
#include "core/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace pennory {
namespace {

// Sent without the terminating zero, hence the "sizeof - 1" at each use: five bytes here.
constexpr char kShowRequest[] = "show\n";
constexpr char kAck[] = "ok\n";

Error errno_error(const std::string& what) {
  return make_error("io", what + ": " + std::strerror(errno));
}

Result<sockaddr_un> socket_address(const std::filesystem::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string p = path.string();
  // Uses >= to leave room for the terminating zero: with Linux's 108-byte sun_path the longest
  // path is 107 bytes.
  if (p.size() >= sizeof(addr.sun_path)) return make_error("io", "socket path too long: " + p);
  std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
  return addr;
}

// Asks the first process to show its window. It may still be starting (lock
// taken, socket not yet listening), so retry for a while.
Result<void> hand_over(const std::filesystem::path& socket_path) {
  auto addr = socket_address(socket_path);
  if (!addr) return addr.error();
  // Checked only between tries, so a try begun just before the end can add its 5-second wait,
  // about 15 seconds in all.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string last_error = "no answer";
  while (std::chrono::steady_clock::now() < deadline) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno_error("socket");
    if (connect(fd, reinterpret_cast<sockaddr*>(&*addr), sizeof(*addr)) == 0) {
      ssize_t n = write(fd, kShowRequest, sizeof(kShowRequest) - 1);
      char buf[8] = {};
      pollfd p{fd, POLLIN, 0};
      // Any byte in reply counts as the answer; the text is not compared with kAck.
      bool acked = n > 0 && poll(&p, 1, 5000) == 1 && read(fd, buf, sizeof(buf) - 1) > 0;
      close(fd);
      if (acked) return {};
      last_error = "the running instance did not answer";
    } else {
      // Read before close, which may change errno.
      last_error = std::strerror(errno);
      close(fd);
    }
    usleep(100 * 1000);
  }
  return make_error("handover", "cannot reach the running instance: " + last_error);
}

}  // namespace

Result<std::unique_ptr<SingleInstance>> SingleInstance::acquire(const std::filesystem::path& dir,
                                                                const std::string& name) {
  std::unique_ptr<SingleInstance> self(new SingleInstance());
  std::error_code ec;
  // Only a folder created here gets mode 0700; an existing one keeps its permissions.
  if (!std::filesystem::exists(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) return make_error("io", "cannot create " + dir.string() + ": " + ec.message());
    chmod(dir.c_str(), 0700);
  }
  self->socket_path_ = dir / (name + ".sock");
  const auto lock_path = dir / (name + ".lock");
  self->lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (self->lock_fd_ < 0) return errno_error("cannot open " + lock_path.string());
  // The kernel drops this lock when the process ends, even by a crash, so a leftover lock file
  // does not block the next start. LOCK_NB makes a second process fail at once instead of waiting.
  if (flock(self->lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return errno_error("cannot lock " + lock_path.string());
    self->role_ = Role::kHandedOver;
    if (auto handed = hand_over(self->socket_path_); !handed) return handed.error();
    return self;
  }
  // We hold the lock, so any socket file left is from a crashed run.
  unlink(self->socket_path_.c_str());
  return self;
}

Result<void> SingleInstance::listen(std::function<void()> on_second_start) {
  auto addr = socket_address(socket_path_);
  if (!addr) return addr.error();
  listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return errno_error("socket");
  // The mask gives the socket file no group or other access from the moment bind creates it. It
  // applies to the whole process, so it is put back straight after.
  mode_t old = umask(077);
  int bound = bind(listen_fd_, reinterpret_cast<sockaddr*>(&*addr), sizeof(*addr));
  umask(old);
  if (bound != 0) return errno_error("cannot bind " + socket_path_.string());
  if (::listen(listen_fd_, 8) != 0) return errno_error("listen");
  if (pipe2(wake_fds_, O_CLOEXEC) != 0) return errno_error("pipe");
  // Stored before the thread starts, because serve() reads it without a lock.
  on_second_start_ = std::move(on_second_start);
  thread_ = std::thread([this] { serve(); });
  return {};
}

void SingleInstance::serve() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fds_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The wake pipe is checked first, so a stop wins over a waiting client.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int client = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    char buf[16] = {};
    pollfd p{client, POLLIN, 0};
    // Clients are served one at a time, and a silent one holds up the rest for at most 2 seconds.
    // A request that does not match is closed without an answer.
    if (poll(&p, 1, 2000) == 1 && read(client, buf, sizeof(buf) - 1) > 0 &&
        std::strncmp(buf, kShowRequest, sizeof(kShowRequest) - 1) == 0) {
      // Runs on this thread, not the caller's, and has to return within the 5 seconds the other
      // process waits for its answer.
      on_second_start_();
      ssize_t ignored = write(client, kAck, sizeof(kAck) - 1);
      (void)ignored;
    }
    close(client);
  }
}

// The thread is woken and joined before its descriptors are closed, since it is polling them. The
// destructor must not run on that thread, which cannot join itself.
SingleInstance::~SingleInstance() {
  if (thread_.joinable()) {
    ssize_t ignored = write(wake_fds_[1], "x", 1);
    (void)ignored;
    thread_.join();
  }
  for (int fd : {listen_fd_, wake_fds_[0], wake_fds_[1]}) {
    if (fd >= 0) close(fd);
  }
  // Done while the lock is still held: once it is released, a new first process could bind the
  // same path and lose its socket file. A handed-over process never listened, so it leaves the
  // running one's socket in place.
  if (listen_fd_ >= 0) unlink(socket_path_.c_str());
  if (lock_fd_ >= 0) close(lock_fd_);
}

}  // namespace pennory
