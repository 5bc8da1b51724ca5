// SPDX-License-Identifier: MIT
// Start-up time and peak memory of unchanged programs under an X server:
// starts each one, watches its window from outside until the plot is
// painted on the server (the black frame with its cyan zero line), then
// ends it and reads its peak RSS. Runs alternate between the programs.
//
//   curvata_startup_probe RUNS NAME=PROGRAM...
//
// Prints one JSON object per program: samples and medians.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Client pixels that only a painted plot has: inside the frame, and on the
// zero line between two grid columns.
constexpr int kFrameX = 12, kFrameY = 12;
constexpr int kAxisX = 12, kAxisY = 93;
constexpr int kMinWidth = 633, kMinHeight = 423;
constexpr double kTimeoutSeconds = 20.0;

struct Program {
  std::string name;
  std::string path;
  std::vector<double> startMs;
  std::vector<long> rssKb;
};

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Windows vanish and change under the probe; their errors are expected.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

std::set<Window> TopLevels(Display* display) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  std::set<Window> windows;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    windows.insert(children, children + count);
    if (children) XFree(children);
  }
  return windows;
}

unsigned long PixelAt(Display* display, Window window, int x, int y, bool& ok) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  ok = image != nullptr;
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  return pixel;
}

bool PlotPainted(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  if (attributes.map_state != IsViewable || attributes.width < kMinWidth ||
      attributes.height < kMinHeight)
    return false;
  bool ok = false;
  if (PixelAt(display, window, kFrameX, kFrameY, ok) != 0x000000 || !ok) return false;
  return PixelAt(display, window, kAxisX, kAxisY, ok) == 0x00ffff && ok;
}

// One start: milliseconds to the painted plot and the peak RSS in KiB, or
// a negative time when the program died or never painted.
double StartOnce(Display* display, const Program& program, long& rssKb) {
  const std::set<Window> before = TopLevels(display);
  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  double elapsed = -1;
  const timespec pause{0, 200'000};
  while (Now() - start < kTimeoutSeconds) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "%s ended before its plot was painted (status %d)\n",
                   program.path.c_str(), status);
      rssKb = 0;
      return -1;
    }
    bool painted = false;
    for (Window window : TopLevels(display))
      if (!before.count(window) && PlotPainted(display, window)) painted = true;
    if (painted) {
      elapsed = (Now() - start) * 1000.0;
      break;
    }
    nanosleep(&pause, nullptr);
  }
  if (elapsed < 0) std::fprintf(stderr, "%s painted no plot in time\n", program.path.c_str());
  kill(pid, SIGKILL);
  rusage usage{};
  int status = 0;
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
  rssKb = usage.ru_maxrss;
  return elapsed;
}

template <typename T>
double Median(std::vector<T> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? static_cast<double>(values[n / 2])
               : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM...\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<Program> programs;
  for (int i = 2; i < argc; ++i) {
    const char* eq = std::strchr(argv[i], '=');
    if (!eq) {
      std::fprintf(stderr, "%s: expected NAME=PROGRAM, got %s\n", argv[0], argv[i]);
      return 2;
    }
    programs.push_back(Program{std::string(argv[i], static_cast<size_t>(eq - argv[i])), eq + 1, {}, {}});
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  // One warm-up start each: the first start pays for a cold file cache.
  for (int run = -1; run < runs; ++run) {
    for (Program& program : programs) {
      long rss = 0;
      // A start that fails is tried again: the machine may be shared.
      double ms = -1;
      for (int attempt = 0; attempt < 3 && ms < 0; ++attempt) ms = StartOnce(display, program, rss);
      if (ms < 0) {
        std::fprintf(stderr, "%s: %s never painted its plot\n", argv[0], program.path.c_str());
        return 1;
      }
      if (run < 0) continue;
      program.startMs.push_back(ms);
      program.rssKb.push_back(rss);
    }
  }
  for (const Program& program : programs) {
    std::printf("{\"name\": \"%s\", \"startup_ms\": %.3f, \"rss_kb\": %.0f, \"runs\": %d, \"samples_ms\": [",
                program.name.c_str(), Median(program.startMs), Median(program.rssKb), runs);
    for (size_t i = 0; i < program.startMs.size(); ++i)
      std::printf("%s%.3f", i ? ", " : "", program.startMs[i]);
    std::printf("], \"samples_rss_kb\": [");
    for (size_t i = 0; i < program.rssKb.size(); ++i)
      std::printf("%s%ld", i ? ", " : "", program.rssKb[i]);
    std::printf("]}\n");
  }
  XCloseDisplay(display);
  return 0;
}
