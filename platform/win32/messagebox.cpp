// SPDX-License-Identifier: MIT
// The Win32 backend's message boxes, framework side: MessageBoxA, whose
// modal loop still delivers paint requests.
#include "platform/win32/native.h"

namespace curvata::backend {

int ShowMessageBox(HWND owner, const char* text, const char* caption) {
  win32::ShowBox(w32::ToNative(owner), text, caption);
  return IDOK;
}

// A GUI program on Windows has no console: the reason goes into a box.
void ShowFatalBox(const char* text, const char* caption) { win32::ShowErrorBox(text, caption); }

}  // namespace curvata::backend
