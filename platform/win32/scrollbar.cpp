// SPDX-License-Identifier: MIT
// The Win32 backend's scroll bars: range and thumb of the native control.
// Setting them sends no report.
#include "platform/win32/native.h"

namespace curvata::backend {

void GetScrollRange(HWND control, int& min, int& max) {
  win32::GetScrollRange(w32::ToNative(control), min, max);
}

void SetScrollRange(HWND control, int min, int max) {
  win32::SetScrollRange(w32::ToNative(control), min, max);
}

int GetScrollPos(HWND control) { return win32::GetScrollPos(w32::ToNative(control)); }

void SetScrollPos(HWND control, int pos) { win32::SetScrollPos(w32::ToNative(control), pos); }

}  // namespace curvata::backend
