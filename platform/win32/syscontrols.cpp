// SPDX-License-Identifier: MIT
// The Win32 side's controls: check boxes, edit boxes and scroll bars as the
// native controls keep them, and their names for assistive technology.
#include "platform/win32/sysimpl.h"

#include "platform/formulatext.h"

#include <commctrl.h>
#include <imm.h>

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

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

// The box holds Latin-1 characters only (KeepToFormulaText), each one byte
// of the formula's text, read as wide characters so that no code page maps
// them; a character beyond it, were one there, ends the text.
std::string GetText(Handle control) {
  if (!IsEdit(control)) return {};
  const int length = GetWindowTextLengthW(Hwnd(control));
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(std::max(GetWindowTextW(Hwnd(control), wide.data(), length + 1), 0)));
  std::string text;
  text.reserve(wide.size());
  for (const wchar_t c : wide) {
    if (c > 0xFF) break;
    text.push_back(static_cast<char>(c));
  }
  return text;
}

// The program's change: held to the box's limit as typing is (WM_SETTEXT
// is not), and reporting nothing to the dialog (DialogProc drops it). Its
// bytes are Latin-1 characters.
void SetText(Handle control, const char* text) {
  if (!IsEdit(control)) return;
  HWND edit = Hwnd(control);
  std::wstring held;
  for (const char* c = text ? text : ""; *c; ++c) held.push_back(static_cast<unsigned char>(*c));
  const auto limit = static_cast<std::size_t>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
  if (limit > 0 && held.size() > limit) held.resize(limit);
  MakeState(edit).settingText = true;
  SetWindowTextW(edit, held.c_str());
  DropState(edit);
}

namespace {

// The system's clipboard as code points; empty when it holds no text.
std::u32string ClipboardText(HWND owner) {
  std::u32string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
      for (std::size_t i = 0; i < units && wide[i]; ++i) {
        char32_t c = wide[i];
        // A surrogate pair is one character; a lone half stays as it is.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF)
          c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
        text.push_back(c);
      }
      GlobalUnlock(data);
    }
  CloseClipboard();
  return text;
}

// Every paste by the rule: its first line, taken whole or refused whole.
void PasteInto(HWND edit) {
  if (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) return;
  const std::optional<std::string> taken = PastedFormulaText(ClipboardText(edit));
  if (!taken) return RingBell();
  if (taken->empty()) return;
  std::wstring wide;
  for (const char c : *taken) wide.push_back(static_cast<unsigned char>(c));
  // Held to the limit and the box's width as typing is (EN_MAXTEXT rings).
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

bool HoldsWhole(std::wstring_view text) {
  for (const wchar_t c : text)
    if (!HoldsInFormulaText(c)) return false;
  return true;
}

// A typed character the box may not hold is refused with the bell (a
// surrogate pair rings once); Ctrl+V, Shift+Insert, the menu's Paste and
// WM_PASTE go through PasteInto; an input method's result is taken whole
// or refused whole.
LRESULT EditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CHAR:
    case WM_IME_CHAR: {
      const auto c = static_cast<char32_t>(wParam);
      if (msg == WM_CHAR && c == 0x16) {  // Ctrl+V
        PasteInto(edit);
        return 0;
      }
      if (c < 0x20 || c == 0x7F) break;  // the box's own keys
      if (c >= 0xDC00 && c <= 0xDFFF) return 0;  // the second half of a refused pair
      if (!HoldsInFormulaText(c)) {
        RingBell();
        return 0;
      }
      break;
    }
    case WM_UNICHAR:
      if (wParam == UNICODE_NOCHAR) return TRUE;
      if (!HoldsInFormulaText(static_cast<char32_t>(wParam))) {
        RingBell();
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
        PasteInto(edit);
        return 0;
      }
      break;
    case WM_PASTE:
      PasteInto(edit);
      return 0;
    case WM_IME_COMPOSITION:
      if (lParam & GCS_RESULTSTR)
        if (HIMC context = ImmGetContext(edit)) {
          const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
          std::wstring result(static_cast<std::size_t>(std::max(bytes, 0L)) / sizeof(wchar_t), L'\0');
          if (bytes > 0) ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), bytes);
          const bool holds = HoldsWhole(result);
          if (!holds) ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
          ImmReleaseContext(edit, context);
          if (!holds) {
            RingBell();
            return 0;
          }
        }
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, msg, wParam, lParam);
}

}  // namespace

void KeepToFormulaText(HWND edit) { SubclassForLife<EditProc>(edit); }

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
