// SPDX-License-Identifier: MIT
// The Win32 side's controls: check boxes, edit boxes and scroll bars as the
// native controls keep them, and their names for assistive technology.
#include "platform/win32/sysimpl.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

namespace curvata::win32 {
namespace {

bool IsClass(Handle control, const char* name) {
  HWND window = Hwnd(control);
  if (!window || !IsWindow(window)) return false;
  char found[32] = {};
  return GetClassNameA(window, found, sizeof found) > 0 && lstrcmpiA(found, name) == 0;
}

}  // namespace

bool IsCheckBox(Handle control) {
  if (!IsClass(control, "Button")) return false;
  switch (GetWindowLongPtrA(Hwnd(control), GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return true;
    default:
      return false;
  }
}

bool GetCheck(Handle control) {
  return IsCheckBox(control) && SendMessageA(Hwnd(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetCheck(Handle control, bool checked) {
  if (IsCheckBox(control))
    SendMessageA(Hwnd(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsEdit(Handle control) { return IsClass(control, "Edit"); }

void SetTextLimit(Handle edit, unsigned limit) {
  if (IsEdit(edit)) SendMessageA(Hwnd(edit), EM_SETLIMITTEXT, limit, 0);
}

std::string GetText(Handle control) {
  if (!IsEdit(control)) return {};
  const int length = GetWindowTextLengthA(Hwnd(control));
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(Hwnd(control), text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

// The program's change: held to the box's limit as typing is (WM_SETTEXT
// is not), and reporting nothing to the dialog (DialogProc drops it).
void SetText(Handle control, const char* text) {
  if (!IsEdit(control)) return;
  HWND edit = Hwnd(control);
  std::string held(text ? text : "");
  const auto limit = static_cast<std::size_t>(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
  if (limit > 0 && held.size() > limit) held.resize(limit);
  MakeState(edit).settingText = true;
  SetWindowTextA(edit, held.c_str());
  DropState(edit);
}

bool IsScrollBar(Handle control) { return IsClass(control, "ScrollBar"); }

void GetScrollRange(Handle bar, int& min, int& max) {
  min = max = 0;
  if (IsScrollBar(bar)) ::GetScrollRange(Hwnd(bar), SB_CTL, &min, &max);
}

void SetScrollRange(Handle bar, int min, int max) {
  if (IsScrollBar(bar)) ::SetScrollRange(Hwnd(bar), SB_CTL, min, max, TRUE);
}

int GetScrollPos(Handle bar) { return IsScrollBar(bar) ? ::GetScrollPos(Hwnd(bar), SB_CTL) : 0; }

void SetScrollPos(Handle bar, int pos) {
  if (IsScrollBar(bar)) ::SetScrollPos(Hwnd(bar), SB_CTL, pos, TRUE);
}

// The documented way to name a control that has no label of its own. Wine
// answers E_NOTIMPL; any failure leaves the control as the system names it.
void SetAccessibleName(Handle control, const std::string& name) {
  HWND window = Hwnd(control);
  if (!window || !IsWindow(window)) return;
  static IAccPropServices* services = [] {
    IAccPropServices* made = nullptr;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com) && com != RPC_E_CHANGED_MODE) return made;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&made))))
      made = nullptr;
    return made;
  }();
  if (!services) return;
  std::wstring wide;
  for (const char c : name) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                           wide.c_str());
}

}  // namespace curvata::win32
