// SPDX-License-Identifier: MIT
// The Win32 backend's check boxes: BM_GETCHECK and BM_SETCHECK, which sends
// no report to the parent.
#include "platform/win32/native.h"

namespace curvata::backend {

bool IsCheckBox(HWND control) { return win32::IsCheckBox(w32::ToNative(control)); }

bool GetCheck(HWND control) { return win32::GetCheck(w32::ToNative(control)); }

void SetCheck(HWND control, bool checked) { win32::SetCheck(w32::ToNative(control), checked); }

}  // namespace curvata::backend
