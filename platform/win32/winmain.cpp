// SPDX-License-Identifier: MIT
// The process entry: WinMain hands its show state and command line, with
// the runtime's argument vector, to the framework half (entry.cpp).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>

#include "platform/win32/sys.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmdLine, int cmdShow) {
  return curvata::win32::Main(__argc, __argv, cmdShow, cmdLine);
}
