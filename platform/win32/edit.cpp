// SPDX-License-Identifier: MIT
// The Win32 backend's edit boxes: their text through the ANSI API, one
// byte per character.
#include "platform/win32/native.h"

namespace curvata::backend {

std::string GetControlText(HWND control) { return win32::GetText(w32::ToNative(control)); }

void SetControlText(HWND control, const char* text) {
  win32::SetText(w32::ToNative(control), text);
}

}  // namespace curvata::backend
