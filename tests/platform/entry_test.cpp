// SPDX-License-Identifier: MIT
// The real process entry, run in a child process: without a display it says
// so in one line and exits with 2; with one it hands Qt its own arguments and
// the program the rest, and returns OwlMain's result.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Starts the probe program with a chosen environment and arguments and compares its exit status
// and its two output streams with fixed text. RunProbe does the work: it builds the environment,
// forks, sends the child's output to temporary files, waits with a time limit and returns an
// Outcome. The tests clear the display variables first, so the result does not depend on the
// desktop they run on.
extern char** environ;

namespace {

// status holds an exit code only if exited is true; after a death by signal it is -1.
struct Outcome {
  bool exited = false;
  int status = -1;
  std::string out, err;
};

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the probe with the environment minus `unset`, plus `set`.
Outcome RunProbe(const std::vector<std::string>& args, const std::vector<std::string>& set,
                 const std::vector<std::string>& unset) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    bool drop = false;
    for (const std::string& u : unset) drop = drop || name == u;
    // An inherited variable that set also names is dropped, so the child does not get two entries
    // for it.
    for (const std::string& s : set) drop = drop || name == s.substr(0, s.find('='));
    if (!drop) env.push_back(text);
  }
  env.insert(env.end(), set.begin(), set.end());

  char outPath[] = "/tmp/curvata-probe-out-XXXXXX";
  char errPath[] = "/tmp/curvata-probe-err-XXXXXX";
  // mkstemp writes the final name into the array, which is why the paths are not const; they are
  // needed again for reading and unlinking.
  const int out = mkstemp(outPath), err = mkstemp(errPath);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(CURVATA_ENTRY_PROBE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    // Reached only if execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process, and 127 matches neither expected status.
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // With WNOHANG the result is 0 while the child still runs, so this polls every 10 ms for up to
  // 30 seconds.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Collects the killed child; its status then says signalled, so exited becomes false.
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  outcome.exited = WIFEXITED(status);
  outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
  outcome.out = Slurp(outPath);
  outcome.err = Slurp(errPath);
  close(out);
  close(err);
  unlink(outPath);
  unlink(errPath);
  return outcome;
}

const std::vector<std::string> kNoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
constexpr char kNoDisplayLine[] =
    "curvata: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)\n";

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> set;
};

TEST(ProcessEntry, WithoutADisplaySaysSoInOneLineAndExitsWith2) {
  const NoDisplayCase cases[] = {
      {"nothing set", {}},
      {"a display nobody serves", {"DISPLAY=:7391", "QT_QPA_PLATFORM=xcb"}},
  };
  for (const NoDisplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunProbe({}, c.set, kNoDisplay);
    EXPECT_TRUE(outcome.exited) << "no abort, no core dump";
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, kNoDisplayLine);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(ProcessEntry, HandsQtItsArgumentsAndTheProgramTheRest) {
  // Qt takes the first two arguments. The probe's path, one and two remain, so argc is 3, while
  // the command line leaves out the path.
  const Outcome byArgument = RunProbe({"-platform", "offscreen", "one", "two"}, {}, kNoDisplay);
  EXPECT_EQ(byArgument.status, 7) << byArgument.err;
  EXPECT_EQ(byArgument.out, "argc=3 cmdline=[one two]\n");

  const Outcome byVariable = RunProbe({"a"}, {"QT_QPA_PLATFORM=offscreen"}, kNoDisplay);
  EXPECT_EQ(byVariable.status, 7) << byVariable.err;
  EXPECT_EQ(byVariable.out, "argc=2 cmdline=[a]\n");
}

}  // namespace
