// SPDX-License-Identifier: MIT
#pragma once
// The process entry's shared half, which every backend's own entry (main,
// WinMain) calls once its toolkit is up: it hands the start-up values to the
// framework and runs the program's OwlMain. An exception that escapes goes
// to HandleGlobalException, whose result becomes the exit status.

#include <string>

namespace curvata {

int RunOwlMain(int argc, char* argv[], int cmdShow, const std::string& cmdLine);

}  // namespace curvata
