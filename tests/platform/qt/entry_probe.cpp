// SPDX-License-Identifier: MIT
// For the tests of the Qt backend: the program side of the entry test. It
// reports what the process entry handed over, so the test can run the real entry in a process of its own. Given
// "throw" and a kind as its arguments, it throws one of that kind instead.
#include "platform/application.h"
#include "platform/testing.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

int OwlMain(int argc, char* argv[]) {
  if (argc == 3 && std::string(argv[1]) == "throw") {
    // The report's box is closed as soon as it opens.
    static curvata::testing::MessageBoxWatcher watcher;
    const std::string kind = argv[2];
    if (kind == "xmsg") throw TXOwl("dialog template \"X\" not found");
    if (kind == "bad_alloc") throw std::bad_alloc();
    if (kind == "runtime_error") throw std::runtime_error("the disk is on fire");
    throw 42;
  }
  std::printf("argc=%d cmdline=[%s]\n", argc, TApplication::GetInitCmdLine().c_str());
  return 7;
}
