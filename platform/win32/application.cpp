// SPDX-License-Identifier: MIT
// The Win32 backend's application, framework side: the main message loop
// and what a handler's exception does to it.
#include "platform/win32/native.h"

#include <utility>

namespace curvata::w32 {

std::exception_ptr& Kept() {
  static std::exception_ptr kept;
  return kept;
}

void KeepException(std::exception_ptr exception) {
  if (!Kept()) Kept() = exception;
  win32::QuitLoop(1);
}

}  // namespace curvata::w32

namespace curvata::backend {

int RunMessageLoop() {
  const int status = win32::RunLoop();
  if (std::exception_ptr kept = std::exchange(w32::Kept(), nullptr)) std::rethrow_exception(kept);
  return status;
}

void QuitMessageLoop(int status) { win32::QuitLoop(status); }

}  // namespace curvata::backend
