// shell-bench-probe: starts a program on an X display and measures
//   first_paint_ms  time from exec until a colour covers an area of the
//                   screen (by default the test page's colour over a
//                   window-sized area)
//   pss_kib         proportional set size of the program's whole process tree
//                   (UI, web and network processes), after it settled
//
//   shell-bench-probe [--colour RRGGBB] [--area WxH] [--grid PX]
//                     <settle seconds> <program> [args...]
// --area is the smallest area that counts as painted, sampled every --grid
// pixels (defaults: 1a7f5a, 400x300, 40). The display comes from $DISPLAY;
// prints one line "first_paint_ms=N pss_kib=N".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

struct Target {
  unsigned long colour = 0x1a7f5a;
  int area_width = 400;
  int area_height = 300;
  int grid = 40;
};

// How many points of a grid over the screen show the colour.
int coloured_points(Display* d, int width, int height, const Target& target) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return 0;
  int hits = 0;
  for (int y = target.grid / 2; y < height; y += target.grid) {
    for (int x = target.grid / 2; x < width; x += target.grid) {
      if ((XGetPixel(image, x, y) & 0xffffff) == target.colour) ++hits;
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
  Target target;
  int arg = 1;
  for (; arg + 1 < argc && std::string(argv[arg]).rfind("--", 0) == 0; arg += 2) {
    const std::string name = argv[arg];
    const char* value = argv[arg + 1];
    if (name == "--colour") {
      target.colour = std::strtoul(value, nullptr, 16);
    } else if (name == "--area") {
      std::sscanf(value, "%dx%d", &target.area_width, &target.area_height);
    } else if (name == "--grid") {
      target.grid = std::max(1, std::atoi(value));
    } else {
      std::fprintf(stderr, "shell-bench-probe: unknown option %s\n", name.c_str());
      return 2;
    }
  }
  if (argc - arg < 2) {
    std::fprintf(stderr,
                 "usage: shell-bench-probe [--colour RRGGBB] [--area WxH] [--grid PX] "
                 "<settle seconds> <program> [args...]\n");
    return 2;
  }
  const int settle = std::atoi(argv[arg]);
  char** program = argv + arg + 1;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "shell-bench-probe: no display\n");
    return 1;
  }
  const int width = DisplayWidth(d, DefaultScreen(d));
  const int height = DisplayHeight(d, DefaultScreen(d));
  // Painted: the colour covers at least the target area (a window, a button).
  const int needed = (target.area_width / target.grid) * (target.area_height / target.grid);

  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    execvp(program[0], program);
    _exit(127);
  }
  long first_paint = -1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    if (coloured_points(d, width, height, target) >= needed) {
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
