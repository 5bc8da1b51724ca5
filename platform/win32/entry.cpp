// SPDX-License-Identifier: MIT
// The process entry's framework half (WinMain in winmain.cpp calls it):
// hands the start-up values to the framework and runs the program's
// OwlMain. An exception that escapes is reported in one message box and
// ends the program with status 1.
#include "platform/entry.h"
#include "platform/win32/sys.h"

int curvata::win32::Main(int argc, char* argv[], int cmdShow, const char* cmdLine) {
  return curvata::RunOwlMain(argc, argv, cmdShow, cmdLine ? cmdLine : "");
}
