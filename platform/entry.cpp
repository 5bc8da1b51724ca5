// SPDX-License-Identifier: MIT
// The process entry's shared half: start-up values in, OwlMain run, every
// escaping exception reported. Linked into the program only.
#include "platform/entry.h"

#include "platform/application.h"

#include <exception>

int curvata::RunOwlMain(int argc, char* argv[], int cmdShow, const std::string& cmdLine) {
  TApplication::InitCmdLine(cmdLine);
  TApplication::InitCmdShow(cmdShow);
  // The framework's own exceptions and any other one end the same way.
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
