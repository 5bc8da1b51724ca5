// SPDX-License-Identifier: MIT
// The Win32 side's application: the message loop with the dialog manager's
// keys, and the message boxes.
#include "platform/win32/sysimpl.h"

namespace curvata::win32 {

int RunLoop() {
  MSG msg{};
  for (;;) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got < 0) return 1;
    // Tab, Enter, Escape and the arrow keys as the dialog manager has them.
    if (HWND dialog = DialogFor(msg.hwnd); dialog && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void QuitLoop(int status) { PostQuitMessage(status); }

void ShowBox(Handle owner, const char* text, const char* caption) {
  HWND top = owner && IsWindow(Hwnd(owner)) ? GetAncestor(Hwnd(owner), GA_ROOT) : nullptr;
  if (top && !IsWindowVisible(top)) top = nullptr;
  // What was drawn so far is on screen while the box is open.
  GdiFlush();
  MessageBoxA(top, text, caption, MB_OK);
}

void ShowErrorBox(const char* text, const char* caption) {
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace curvata::win32
