/*
 * Writes an update package to a private file, verifies the bytes read back from it and runs it in
 * a session of its own. The order matters: the directory is secured before the file is created,
 * and nothing starts until verification passes. Failures after the file is created remove it
 * again.
 */
#include "gtk/linux_installer.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "gtk/gobject_ptr.h"

namespace pennory::gtk {
namespace {

Error os_error(const std::string& what) {
  return make_error("installer", what + ": " + std::strerror(errno));
}

// The directory must be ours and private: the package is run from there, so
// anybody else able to write into it could swap what runs.
Result<void> private_dir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return make_error("installer", "cannot create " + dir.string() + ": " + ec.message());
  struct stat st {};
  // lstat does not follow links, so a symbolic link in place of the directory fails the check
  // below.
  if (lstat(dir.c_str(), &st) != 0) return os_error("cannot inspect " + dir.string());
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
    return make_error("installer", dir.string() + " is not a directory of this user");
  }
  // The mask picks the group and other bits: 0755 leaves 055 and is tightened to 0700, while 0700
  // is left alone.
  if ((st.st_mode & 0077) != 0 && chmod(dir.c_str(), 0700) != 0) {
    return os_error("cannot make " + dir.string() + " private");
  }
  return {};
}

// Keeps the version within one file name: "0.7.0/../../x" becomes "0.7.0_.._.._x". The result is
// cut to 64 characters.
std::string safe_name_part(const std::string& version) {
  std::string out;
  for (char c : version) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              c == '.' || c == '-';
    out += ok ? c : '_';
  }
  return out.substr(0, 64);
}

// write() may take only part of the data or be interrupted, hence the loop; fsync reports errors
// that write() did not.
Result<void> write_all(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return os_error("cannot write the update package");
    done += static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) return os_error("cannot write the update package");
  return {};
}

Result<std::vector<std::uint8_t>> read_back(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return os_error("cannot read back " + path);
  std::vector<std::uint8_t> out;
  std::uint8_t buf[65536];
  while (true) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return os_error("cannot read back " + path);
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  close(fd);
  return out;
}

// Runs in the child between fork and exec.
void new_session(gpointer) { setsid(); }

}  // namespace

LinuxInstaller::LinuxInstaller(std::filesystem::path dir) : dir_(std::move(dir)) {}

Result<void> LinuxInstaller::start(std::span<const std::uint8_t> package,
                                   const std::string& version, const Verify& verify) {
  if (auto ok = private_dir(dir_); !ok) return ok;
  std::string path = (dir_ / ("pennory-update-" + safe_name_part(version) + "-XXXXXX")).string();
  // Replaces the XXXXXX in path itself, so path names the real file from here on. Mode 0700 makes
  // it executable.
  int fd = g_mkstemp_full(path.data(), O_WRONLY | O_CLOEXEC, 0700);
  if (fd < 0) return os_error("cannot create the update package file");
  auto written = write_all(fd, package);
  // Closed even after a failed write, keeping the first error. Linux also refuses to execute a
  // file that is open for writing.
  if (close(fd) != 0 && written) written = os_error("cannot write the update package");
  if (!written) {
    unlink(path.c_str());
    return written;
  }

  // What runs is what is on disk: check that copy, not the one in memory.
  auto on_disk = read_back(path);
  if (!on_disk) {
    unlink(path.c_str());
    return on_disk.error();
  }
  if (auto ok = verify(*on_disk); !ok) {
    unlink(path.c_str());
    return ok;
  }

  char* argv[] = {path.data(), const_cast<char*>("--passive"), nullptr};
  GError* raw = nullptr;
  // Own session: the installer must outlive this process, which ends now.
  gboolean spawned =
      g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, &new_session, nullptr, nullptr, &raw);
  GErrorPtr error(raw);
  if (!spawned) {
    unlink(path.c_str());
    return make_error("installer", error ? error->message : "cannot start the installer");
  }
  // Success means the package was started, not that it finished; its file stays on disk.
  return {};
}

}  // namespace pennory::gtk
