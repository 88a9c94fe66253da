// shell-bench-probe: starts a program on an X display and measures
//   first_paint_ms  time from exec until the page colour covers most sample
//                   points of some window-sized area of the screen
//   pss_kib         proportional set size of the program's whole process tree
//                   (UI, web and network processes), after it settled
//
//   shell-bench-probe <settle seconds> <program> [args...]
// The display comes from $DISPLAY; prints one line "first_paint_ms=N pss_kib=N".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned long kPageColour = 0x1a7f5a;

// How many points of a grid over the screen show the page colour.
int coloured_points(Display* d, int width, int height) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return 0;
  int hits = 0;
  for (int y = 20; y < height; y += 40) {
    for (int x = 20; x < width; x += 40) {
      if ((XGetPixel(image, x, y) & 0xffffff) == kPageColour) ++hits;
    }
  }
  XDestroyImage(image);
  return hits;
}

std::map<int, int> parents() {
  std::map<int, int> ppid;
  DIR* proc = opendir("/proc");
  while (dirent* e = readdir(proc)) {
    int pid = std::atoi(e->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state;
    int parent;
    rest >> state >> parent;
    ppid[pid] = parent;
  }
  closedir(proc);
  return ppid;
}

long pss_kib(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Pss:", 0) == 0) return std::atol(line.c_str() + 4);
  }
  return 0;
}

long tree_pss_kib(int root) {
  auto ppid = parents();
  std::set<int> tree{root};
  for (bool grew = true; grew;) {
    grew = false;
    for (auto [pid, parent] : ppid) {
      if (tree.count(parent) && tree.insert(pid).second) grew = true;
    }
  }
  long total = 0;
  for (int pid : tree) total += pss_kib(pid);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: shell-bench-probe <settle seconds> <program> [args...]\n");
    return 2;
  }
  const int settle = std::atoi(argv[1]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "shell-bench-probe: no display\n");
    return 1;
  }
  const int width = DisplayWidth(d, DefaultScreen(d));
  const int height = DisplayHeight(d, DefaultScreen(d));
  // Painted: the colour covers an area of at least 400 x 300 (most windows).
  const int needed = (400 / 40) * (300 / 40);

  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  long first_paint = -1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    if (coloured_points(d, width, height) >= needed) {
      first_paint = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
      break;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::this_thread::sleep_for(std::chrono::seconds(settle));
  long pss = tree_pss_kib(pid);
  kill(-pid, SIGTERM);
  for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) != pid; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(d);
  std::printf("first_paint_ms=%ld pss_kib=%ld\n", first_paint, pss);
  return first_paint < 0 ? 1 : 0;
}
