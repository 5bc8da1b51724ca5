// SPDX-License-Identifier: MIT
// The Win32 side's application: the message loop with the dialog manager's
// keys. The message boxes are sysbox.cpp's.
#include "platform/win32/sysimpl.h"

namespace curvata::win32 {

int RunLoop() {
  MSG msg{};
  for (;;) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got < 0) return 1;
    switch (msg.message) {
      case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN: case WM_NCLBUTTONDOWN:
        ForgetCovers();
        break;
      default:
        break;
    }
    // Tab, Enter, Escape and the arrow keys as the dialog manager has them.
    if (HWND dialog = DialogFor(msg.hwnd); dialog && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void QuitLoop(int status) { PostQuitMessage(status); }

}  // namespace curvata::win32
