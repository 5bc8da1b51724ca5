// SPDX-License-Identifier: MIT
// The process entry's framework half (WinMain in winmain.cpp calls it):
// hands the start-up values to the framework and runs the program's
// OwlMain. An exception that escapes is reported in one message box and
// ends the program with status 1.
#include "platform/application.h"
#include "platform/win32/sys.h"

#include <exception>

int curvata::win32::Main(int argc, char* argv[], int cmdShow, const char* cmdLine) {
  TApplication::InitCmdLine(cmdLine ? cmdLine : "");
  TApplication::InitCmdShow(cmdShow);
  try {
    return OwlMain(argc, argv);
  } catch (const xmsg& x) {
    return HandleGlobalException(x, nullptr, nullptr);
  } catch (const std::exception& e) {
    return HandleGlobalException(xmsg(e.what()), nullptr, nullptr);
  } catch (...) {
    return HandleGlobalException(xmsg("an unknown exception"), nullptr, nullptr);
  }
}
