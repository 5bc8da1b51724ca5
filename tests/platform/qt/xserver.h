// SPDX-License-Identifier: MIT
// An X server of a test's own (Xvfb), on a free display (in CURVATA_DISPLAYS'
// range when that is set), for tests that must see what a real server does; a
// window manager on it for those that must see what one does; and the rule for
// a test that cannot run here for want of a program or a server.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace curvata::testing {

// Set (CI, the Debian build), a test that would skip for want of a program
// or a server fails instead: there a skip would pass unseen.
inline bool SkipsRefused() {
  const char* value = std::getenv("CURVATA_NO_SKIPS");
  return value && *value && std::string_view(value) != "0";
}

// Call before a GTEST_SKIP: where skips are refused, the reason is a fatal
// failure (so that a fixture's SetUp also keeps the body from running).
inline void RefuseSkip(const std::string& why) {
  if (SkipsRefused()) FAIL() << why << " (CURVATA_NO_SKIPS is set: a skip is a failure)";
}

// The program is on the PATH; if not, a skip is refused with the Debian
// package that has it.
inline bool HaveProgram(const char* program, const char* package) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  if (std::system(command.c_str()) == 0) return true;
  RefuseSkip(std::string(program) + " is not on the PATH: install the Debian package " + package);
  return false;
}

// The display numbers CURVATA_DISPLAYS allows ("100-199", or one number),
// so that runs given ranges apart on one machine never meet. Unset, any free
// one: last < first. False when it holds something else.
inline bool DisplayRange(int& first, int& last) {
  first = 0;
  last = -1;
  const char* value = std::getenv("CURVATA_DISPLAYS");
  if (!value || !*value) return true;
  const std::string_view text(value);
  const std::size_t dash = text.find('-');
  const auto number = [](std::string_view digits, int& out) {
    if (digits.empty() || digits.size() > 5) return false;
    out = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  const bool ok = number(text.substr(0, dash), first) &&
                  number(dash == std::string_view::npos ? text : text.substr(dash + 1), last);
  return ok && first <= last;
}

// Ends a child this process started, if it still runs, and reaps it.
inline void EndChild(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

class ScratchXServer {
 public:
  // One screen of 1600 x 1200 at that colour depth.
  explicit ScratchXServer(int depth = 24) {
    int first = 0, last = -1;
    if (!DisplayRange(first, last)) {
      failure_ = "CURVATA_DISPLAYS is not a range such as 100-199";
      return;
    }
    if (last < first) {
      Start(depth, "");
      return;
    }
    for (int number = first; number <= last && display_.empty(); ++number) {
      // Appended rather than ":" + to_string(): GCC 12 at -O3 warns falsely
      // (-Wrestrict) on a literal joined to a temporary string.
      std::string display = ":";
      display += std::to_string(number);
      Start(depth, display);
      if (missing_) return;
    }
    if (display_.empty()) failure_ = "Xvfb found no free display in CURVATA_DISPLAYS";
  }
  ~ScratchXServer() { EndChild(pid_); }
  ScratchXServer(const ScratchXServer&) = delete;
  ScratchXServer& operator=(const ScratchXServer&) = delete;

  // Empty when no server could be started.
  const std::string& Display() const { return display_; }
  // Why not, when it could not.
  const std::string& Failure() const { return failure_; }

 private:
  // Xvfb on that display (empty: one it picks), which writes the number and
  // a newline once it is ready for clients, or exits when the display is taken.
  void Start(int depth, const std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) {
      failure_ = "no pipe for Xvfb's display number";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = "1600x1200x" + std::to_string(depth);
      if (display.empty())
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               screen.c_str(), static_cast<char*>(nullptr));
      else
        execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp",
               "-screen", "0", screen.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty() && c == '\n') {
      display_ = ":" + number;
      failure_.clear();
      return;
    }
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) pid_ = -1;
    missing_ = WIFEXITED(status) && WEXITSTATUS(status) == 127;
    failure_ = missing_ ? "Xvfb is not on the PATH: install the Debian package xvfb"
                        : "Xvfb could not start here";
  }

  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
  bool missing_ = false;  // no Xvfb to run
};

// A window manager (openbox, say) on a server of the test's own, ready once
// it has set its check window on the root, as the standard asks of one.
class ScratchWindowManager {
 public:
  ScratchWindowManager(const std::string& program, const std::string& display) {
    // Its own words go to a file, for the reason when it does not come up.
    char log[] = "/tmp/curvata-wm-XXXXXX";
    const int logFd = mkstemp(log);
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(logFd >= 0 ? logFd : null, STDERR_FILENO);
      setenv("DISPLAY", display.c_str(), 1);
      execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (logFd >= 0) close(logFd);
    if (pid_ > 0) WaitUntilReady(display);
    if (!ready_) {
      failure_ = program + (pid_ > 0 ? " was not ready in 30 s" : " ended at its start");
      if (FILE* words = std::fopen(log, "r")) {
        char line[256];
        std::string last;
        while (std::fgets(line, sizeof line, words)) last = line;
        std::fclose(words);
        if (!last.empty() && last.back() == '\n') last.pop_back();
        if (!last.empty()) failure_ += ": " + last;
      }
    }
    unlink(log);
  }
  ~ScratchWindowManager() { EndChild(pid_); }
  ScratchWindowManager(const ScratchWindowManager&) = delete;
  ScratchWindowManager& operator=(const ScratchWindowManager&) = delete;

  bool Ready() const { return ready_; }
  // Why it is not ready; empty when it is.
  const std::string& Failure() const { return failure_; }

 private:
  // Ready once it has set its check window on the root, as the standard asks
  // of one; a loaded machine may take its time.
  void WaitUntilReady(const std::string& display) {
    const std::string check = "xprop -display " + display + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && !ready_) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      if (FILE* xprop = popen(check.c_str(), "r")) {
        std::string out;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, xprop)) out += buffer;
        pclose(xprop);
        ready_ = out.find("window id") != std::string::npos;
      }
      if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  pid_t pid_ = -1;
  bool ready_ = false;
  std::string failure_;
};

}  // namespace curvata::testing
