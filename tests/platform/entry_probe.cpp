// SPDX-License-Identifier: MIT
// The program side of the entry test: reports what the process entry handed
// over, so the test can run the real entry in a process of its own.
#include "platform/application.h"

#include <cstdio>

int OwlMain(int argc, char*[]) {
  std::printf("argc=%d cmdline=[%s]\n", argc, TApplication::GetInitCmdLine().c_str());
  return 7;
}
