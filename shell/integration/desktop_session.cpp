/*
 * Gives a test its own desktop: a temporary directory tree, a private Xvfb display and a fixed
 * environment for the programs it starts. Child owns one process and kills it when it goes out of
 * scope. The DesktopSession constructor must learn the display number before it can build env_,
 * which spawn() and spawn_args() then hand to new processes. A script registered as the default
 * browser writes the links it is given to a file, and opened_urls() reads them back.
 */
#include "integration/desktop_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace pennory::testing {
namespace fs = std::filesystem;

// The process held so far is killed and reaped before the new one is taken over. The source is
// left at -1, so its destructor does nothing.
Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    this->~Child();
    pid_ = std::exchange(other.pid_, -1);
  }
  return *this;
}

Child::~Child() {
  // The guard is vital: with -1, the second kill below would signal every process the user may
  // signal.
  if (pid_ > 0) {
    // The whole group: the shell's web and network processes go with it.
    kill(-pid_, SIGKILL);
    // Reaches a child that leads no group of its own, such as Xvfb, for which the group kill finds
    // nothing.
    kill(pid_, SIGKILL);
    // Reaps the child so that no zombie stays behind.
    waitpid(pid_, nullptr, 0);
  }
}

// Answers the exit code, or 128 plus the signal number: a child ended by SIGTERM (15) gives 143.
// No value means a timeout or no process; after a timeout the child is still held.
std::optional<int> Child::wait_for(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // Forgotten once reaped, because the system may reuse the number and the destructor would
      // then kill a stranger.
      pid_ = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return 128 + WTERMSIG(status);
    }
    // Checked after waitpid, so a timeout of zero still polls once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void Child::terminate() {
  // Signals the one process, not its group, and keeps pid_ so that wait_for() can collect the
  // exit.
  if (pid_ > 0) kill(pid_, SIGTERM);
}

namespace {

Child spawn_with(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const fs::path& log, int keep_fd = -1) {
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Append mode lets a program that is started again with the same log add to the earlier
    // output.
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, 0);
    // Own process group, so a kill of the shell's group takes its web
    // processes along.
    setpgid(0, 0);
    (void)keep_fd;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // Returns only on failure. The program is looked up in the PATH of the test process, not in
    // the one inside env.
    execvpe(args[0], args.data(), envp.data());
    // Leaves without running the exit handlers copied from the parent. A program that cannot be
    // started therefore shows up as exit code 127 in wait_for(), not as an exception.
    _exit(127);
  }
  return Child(pid);
}

void write_file(const fs::path& path, const std::string& text, bool executable = false) {
  fs::create_directories(path.parent_path());
  // The temporary stream is closed at the end of this statement, so the text is complete before
  // the mode changes.
  std::ofstream(path) << text;
  if (executable) chmod(path.c_str(), 0755);
}

}  // namespace

std::string read_text(const fs::path& path) {
  // A file that does not exist reads as empty text, which lets callers poll a log before it is
  // created.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // One last check, as the condition may have come true during the final sleep.
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::string url_decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the percent sign; a cut-off one is copied as it is. In
    // "a%20b" the digits "20" give 32, a space, and the loop goes on at 'b'. A '+' stays a '+'.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

DesktopSession::DesktopSession() {
  // A writable array, because mkdtemp puts the chosen name in place of the X's.
  char tmpl[] = "/tmp/pennory-shell-test-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
  root_ = tmpl;
  for (const char* dir : {"run", "config", "data", "cache", "home"}) {
    fs::create_directories(root_ / dir);
  }
  chmod((root_ / "run").c_str(), 0700);

  // Xvfb picks a free display number itself and writes it to the given fd.
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this close the read below would not see end of file if Xvfb died early, and would sit
  // out the whole timeout.
  close(fds[1]);
  // Handed over at once, so a throw further down still ends Xvfb when the members are destroyed.
  xvfb_ = Child(pid);
  std::string number;
  // The wait is up to 30 seconds for each byte. Output of "99" and a newline makes the display
  // ":99".
  pollfd p{fds[0], POLLIN, 0};
  char c;
  while (poll(&p, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;

  // Takes the place of the browser: each call appends its first argument as a line to opened.txt.
  const fs::path recorder = root_ / "browser-stand-in.sh";
  write_file(recorder,
             "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (root_ / "opened.txt").string() + "'\n",
             true);
  // Found because XDG_DATA_HOME points at the data directory; %u is replaced by the link being
  // opened.
  write_file(
      root_ / "data/applications/pennory-test-browser.desktop",
      "[Desktop Entry]\nType=Application\nName=Recording browser\nExec=" + recorder.string() +
          " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n");
  write_file(root_ / "config/mimeapps.list",
             "[Default Applications]\nx-scheme-handler/http=pennory-test-browser.desktop\n"
             "x-scheme-handler/https=pennory-test-browser.desktop\n");

  const char* path = std::getenv("PATH");
  // This is the whole environment of a spawned program. Apart from PATH nothing is inherited, so a
  // variable it needs must be listed here or passed as an override.
  env_ = {
      "PATH=" + std::string(path ? path : "/usr/bin:/bin"),
      "DISPLAY=" + display_,
      "HOME=" + (root_ / "home").string(),
      "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
      "XDG_CONFIG_HOME=" + (root_ / "config").string(),
      "XDG_DATA_HOME=" + (root_ / "data").string(),
      "XDG_CACHE_HOME=" + (root_ / "cache").string(),
      "XDG_DATA_DIRS=/usr/local/share:/usr/share",
      "LANG=C.UTF-8",
      // No session bus in a test: neither autolaunch one nor wait for one.
      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (root_ / "run/no-bus").string(),
      "NO_AT_BRIDGE=1",
  };
}

DesktopSession::~DesktopSession() {
  // Stops the display first, then the directory is removed.
  xvfb_ = Child();
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor. The
  // variable keeps the directory whatever its value.
  if (!std::getenv("PENNORY_KEEP_TEST_DIRS")) fs::remove_all(root_, ec);
}

fs::path DesktopSession::config_dir() const { return root_ / "config/app.pennory.desktop"; }

Child DesktopSession::spawn(const std::string& program, const fs::path& log,
                            const std::vector<std::string>& overrides) const {
  std::vector<std::string> env = env_;
  for (const auto& o : overrides) {
    // Keeps the '=' in the name, so "LANG=" does not also match "LANGUAGE=". Overrides must have
    // the form NAME=value.
    const std::string name = o.substr(0, o.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    env.push_back(o);
  }
  return spawn_with({program}, env, log);
}

Child DesktopSession::spawn_args(const std::vector<std::string>& argv, const fs::path& log) const {
  return spawn_with(argv, env_, log);
}

std::vector<std::string> DesktopSession::opened_urls() const {
  std::vector<std::string> urls;
  std::istringstream in(read_text(root_ / "opened.txt"));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) urls.push_back(line);
  }
  return urls;
}

}  // namespace pennory::testing
