// SPDX-License-Identifier: MIT
// A stand-in for curvata.exe while the Win32 backend is not there yet: a plain
// fixed-size window titled "Curvata", carrying the program's resources, so the
// installer, the zip and their round trip under Wine can be built and tested.
#include <windows.h>

namespace {

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = StandInProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, "IDI_ICON1");
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "CurvataStandIn";
  if (RegisterClassA(&wc) == 0) return 1;
  HWND frame = CreateWindowA(wc.lpszClassName, "Curvata", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                             CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
  if (frame == nullptr) return 1;
  ShowWindow(frame, show);
  UpdateWindow(frame);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
