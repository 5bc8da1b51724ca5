// SPDX-License-Identifier: MIT
// The Win32 side's windows: the backend's window class, the dialogs made
// from in-memory templates, the frame's focus and paint answers, and the
// scroll bars' reports (the thumb moved first, every action ended with
// SB_ENDSCROLL, also after a keyboard step where the system sends none).
#include "platform/win32/sysimpl.h"

#include "platform/dialogunits.h"
#include "platform/win32/dlgtemplate.h"

#include <commctrl.h>

#include <algorithm>
#include <unordered_map>

namespace curvata::win32 {
namespace {

constexpr char kWindowClass[] = "CurvataWindow";
constexpr int kPageStep = 10;
constexpr UINT kActivatePopup = WM_APP + 1;

std::unordered_map<HWND, WindowState>& States() {
  static std::unordered_map<HWND, WindowState> states;
  return states;
}

// Answers a paint request: from a closed message box's copy when that is
// all it asks for (sysbox.cpp), else the program's handler; a handler that
// opened no paint surface gets an empty BeginPaint/EndPaint, so the request
// does not come back for ever.
void Paint(HWND window) {
  if (PaintUncovered(window)) return;
  const WindowState* state = StateOf(window);
  const unsigned before = state ? state->paintsBegun : 0;
  OnPaint(HandleOf(window));
  if (!IsWindow(window)) return;
  state = StateOf(window);
  if (state && state->paintsBegun != before) return;
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
}

// The focus goes back into a frame's client where it was, or to its first tab stop.
void RestoreFocus(HWND frame) {
  const WindowState* state = StateOf(frame);
  if (!state || !state->client || !IsWindow(state->client)) return;
  const WindowState* client = StateOf(state->client);
  HWND focus = client ? client->focus : nullptr;
  if (!focus || !IsWindow(focus) || !IsChild(state->client, focus))
    focus = GetNextDlgTabItem(state->client, nullptr, FALSE);
  SetFocus(focus ? focus : state->client);
}

void SaveFocus(HWND frame) {
  const WindowState* state = StateOf(frame);
  if (!state || !state->client) return;
  HWND focus = GetFocus();
  if (focus && IsChild(state->client, focus))
    if (WindowState* client = StateOf(state->client)) client->focus = focus;
}

// The shown, enabled window the disabled one is waiting for (its modal box).
HWND EnabledPopupOf(HWND owner) {
  struct Search {
    HWND owner;
    HWND found;
  } search{owner, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetWindow(window, GW_OWNER) != s->owner || !IsWindowVisible(window) ||
            !IsWindowEnabled(window))
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_CLOSE:
      if (StateOf(window)) OnClose(HandleOf(window));
      else DestroyWindow(window);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) SaveFocus(window);
      // A window disabled by its modal box hands the activation on to the box.
      else if (!IsWindowEnabled(window)) PostMessageA(window, kActivatePopup, 0, 0);
      break;
    case kActivatePopup:
      if (HWND popup = EnabledPopupOf(window); popup && GetActiveWindow() == window)
        SetForegroundWindow(popup);
      return 0;
    case WM_SETFOCUS:
      if (const WindowState* state = StateOf(window); state && state->client) {
        RestoreFocus(window);
        return 0;
      }
      break;
    case WM_SIZE:
      WindowsChanged();
      break;
    case WM_NCDESTROY:
      DropState(window);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

void EndScroll(HWND bar) {
  HWND parent = GetParent(bar);
  if (!parent) return;
  const bool vertical = GetWindowLongPtrA(bar, GWL_STYLE) & SBS_VERT;
  SendMessageA(parent, vertical ? WM_VSCROLL : WM_HSCROLL, SB_ENDSCROLL,
               reinterpret_cast<LPARAM>(bar));
}

bool IsScrollKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      return true;
    default:
      return false;
  }
}

// Windows ends a keyboard action with SB_ENDSCROLL when the key comes up;
// where the system sends none (Wine), the bar sends it itself, once.
LRESULT BarProc(HWND bar, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN:
      if (IsScrollKey(wParam)) MakeState(bar).keyScroll = true;
      break;
    case WM_KEYUP:
    case WM_KILLFOCUS: {
      WindowState* state = StateOf(bar);
      if (!state || !state->keyScroll || (msg == WM_KEYUP && !IsScrollKey(wParam))) break;
      state->keyScroll = false;
      state->endSeen = false;
      const LRESULT result = DefSubclassProc(bar, msg, wParam, lParam);
      state = IsWindow(bar) ? StateOf(bar) : nullptr;
      if (state && !state->endSeen) EndScroll(bar);
      return result;
    }
    case WM_MOUSEWHEEL: {
      // The system's scroll bar ignores the wheel: a notch is a line step,
      // towards the user to the right (or down), then the end of the action.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      HWND parent = GetParent(bar);
      if (!parent || notches == 0) return 0;
      const UINT msgScroll = (GetWindowLongPtrA(bar, GWL_STYLE) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
      const WPARAM step = notches < 0 ? SB_LINERIGHT : SB_LINELEFT;
      for (int i = 0; i < (notches < 0 ? -notches : notches) && IsWindow(bar); ++i)
        SendMessageA(parent, msgScroll, step, reinterpret_cast<LPARAM>(bar));
      if (IsWindow(bar)) EndScroll(bar);
      return 0;
    }
    case WM_NCDESTROY:
      DropState(bar);
      break;
    default:
      break;
  }
  return DefSubclassProc(bar, msg, wParam, lParam);
}

bool IsPushButton(HWND window) {
  const LONG_PTR type = GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void MarkDefault(HWND button, bool isDefault) {
  const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
  const LONG_PTR type = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if ((style & BS_TYPEMASK) == type) return;
  SendMessageA(button, BM_SETSTYLE, static_cast<WPARAM>((style & 0xFFFF & ~BS_TYPEMASK) | type), TRUE);
}

// The focused push button is the default one, however it got the focus (a
// click, Tab, the focus given back after a box), so that Enter is its click
// and its border says so; the dialog manager alone moves the default only
// on Tab and WM_NEXTDLGCTL. A button without the focus is never the
// default: Enter elsewhere is the dialog's IDOK.
LRESULT ButtonProc(HWND button, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFOCUS: {
      const LRESULT result = DefSubclassProc(button, msg, wParam, lParam);
      if (HWND dialog = GetParent(button))
        for (HWND other = GetWindow(dialog, GW_CHILD); other; other = GetWindow(other, GW_HWNDNEXT))
          if (other != button && IsPushButton(other)) MarkDefault(other, false);
      if (IsWindow(button) && GetFocus() == button) MarkDefault(button, true);
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = DefSubclassProc(button, msg, wParam, lParam);
      if (IsWindow(button)) MarkDefault(button, false);
      return result;
    }
    default:
      break;
  }
  return DefSubclassProc(button, msg, wParam, lParam);
}

// The bar moves its thumb before its report goes out, as the layer promises.
void Scroll(HWND dialog, HWND bar, unsigned code) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(bar, SB_CTL, &info)) return;
  int pos = info.nPos;
  switch (code) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= kPageStep; break;
    case SB_PAGERIGHT: pos += kPageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = info.nTrackPos; break;
    case SB_LEFT: pos = info.nMin; break;
    case SB_RIGHT: pos = info.nMax; break;
    default: break;
  }
  pos = std::clamp(pos, info.nMin, std::max(info.nMin, info.nMax));
  // A drag that has not moved the thumb yet is no action of the user's.
  if (code == SB_THUMBTRACK && pos == info.nPos) return;
  if (pos != info.nPos) SetScrollPos(bar, SB_CTL, pos, TRUE);
  if (code == SB_ENDSCROLL)
    if (WindowState* state = StateOf(bar)) state->endSeen = true;
  OnCommand(HandleOf(dialog), static_cast<unsigned>(GetDlgCtrlID(bar)), HandleOf(bar), code);
}

bool IsClass(HWND window, const char* name) {
  char found[32] = {};
  return GetClassNameA(window, found, sizeof found) > 0 && lstrcmpiA(found, name) == 0;
}

std::vector<HWND>& Dialogs() {
  static std::vector<HWND> dialogs;
  return dialogs;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      MakeState(dialog).isDialog = true;
      Dialogs().push_back(dialog);
      return FALSE;  // the backend sets the focus
    case WM_COMMAND: {
      HWND control = reinterpret_cast<HWND>(lParam);
      if (const WindowState* state = StateOf(control); state && state->settingText)
        return TRUE;  // the program's own change reports nothing
      const unsigned code = HIWORD(wParam);
      if (control && IsClass(control, "Edit")) {
        // An edit box refused text: over its limit, or past its edge without autoscroll.
        if (code == EN_MAXTEXT) RingBell();
        // The layer's edit boxes report their changes and focus and nothing
        // else (no EN_UPDATE before each EN_CHANGE, no EN_MAXTEXT or
        // EN_HSCROLL), as on every backend.
        if (code != EN_CHANGE && code != EN_SETFOCUS && code != EN_KILLFOCUS) return TRUE;
      }
      OnCommand(HandleOf(dialog), LOWORD(wParam), HandleOf(control), code);
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam) Scroll(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
      return TRUE;
    case WM_PAINT:
      Paint(dialog);
      return TRUE;
    case WM_SIZE:
      WindowsChanged();
      return FALSE;
    case WM_CLOSE:
      return TRUE;  // a dialog closes only when the program says so
    case WM_DESTROY: {
      auto& dialogs = Dialogs();
      dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
      return FALSE;
    }
    case WM_NCDESTROY:
      DropState(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

// The dialog manager maps the template from the dialog font's base units,
// which vary with the font a system has for it (another face substituted,
// other metrics): the layer maps it from the fixed 6 x 13 instead, each edge
// on its own so that neighbours share theirs exactly, then to device pixels
// at the window's dpi by the layer's pixel rule. The dialog's client is the
// template's size so; the font only draws the text.
void PlaceByEdges(HWND dialog, const TDialogTemplate& dialogTemplate) {
  const PixelScale scale = PixelScale::Of(static_cast<double>(DpiOf(dialog)) / 96);
  const auto x = [&](int v) { return static_cast<int>(scale.Edge(DialogUnitsToX(v))); };
  const auto y = [&](int v) { return static_cast<int>(scale.Edge(DialogUnitsToY(v))); };
  HWND child = GetWindow(dialog, GW_CHILD);
  for (const TDialogItem& item : dialogTemplate.items) {
    HWND control = child && GetDlgCtrlID(child) == item.id ? child : GetDlgItem(dialog, item.id);
    if (child) child = GetWindow(child, GW_HWNDNEXT);
    if (!control) continue;
    const int left = x(item.x), top = y(item.y);
    SetWindowPos(control, nullptr, left, top, x(item.x + item.cx) - left, y(item.y + item.cy) - top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT outer{0, 0, x(dialogTemplate.cx), y(dialogTemplate.cy)};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

WindowState* StateOf(HWND window) {
  auto& states = States();
  const auto it = states.find(window);
  return it == states.end() ? nullptr : &it->second;
}

WindowState& MakeState(HWND window) { return States()[window]; }

void DropState(HWND window) {
  DropCover(window);
  States().erase(window);
  WindowsChanged();
}

HWND DialogFor(HWND target) {
  for (HWND window = target; window; window = GetAncestor(window, GA_PARENT)) {
    if (window == GetDesktopWindow()) break;
    if (const WindowState* state = StateOf(window)) {
      if (state->isDialog) return window;
      // Keys that reach a frame itself (nothing focused) go to its dialog.
      if (window == target && state->client && StateOf(state->client) &&
          StateOf(state->client)->isDialog)
        return state->client;
    }
  }
  return nullptr;
}

bool Start() {
  static const bool started = [] {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExA(&windowClass) != 0;
  }();
  return started;
}

Handle MakeWindow(const WindowRequest& request) {
  HWND parent = Hwnd(request.parent);
  DWORD style = request.style;
  if (parent) {
    style = (style | WS_CHILD) & ~WS_POPUP;
  } else {
    // A top-level window waits for Show; its children stay out of its painting.
    style = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_CLIPCHILDREN;
  }
  const bool topLevel = !parent;
  const int x = request.defaultPos ? (topLevel ? CW_USEDEFAULT : 0) : request.x;
  const int y = request.defaultPos ? (topLevel ? CW_USEDEFAULT : 0) : request.y;
  const int w = request.defaultSize ? (topLevel ? CW_USEDEFAULT : 0) : request.w;
  const int h = request.defaultSize ? (topLevel ? CW_USEDEFAULT : 0) : request.h;
  HWND window = CreateWindowExA(request.exStyle, kWindowClass, request.title.c_str(), style, x, y, w, h,
                                parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return nullptr;
  MakeState(window);
  if (request.icon) SetIcon(HandleOf(window), request.icon);
  return HandleOf(window);
}

Handle MakeDialog(Handle parent, const TDialogTemplate& dialogTemplate) {
  DWORD style = dialogTemplate.style;
  DWORD exStyle = dialogTemplate.exStyle;
  if (parent) {
    // A frame's client: no caption or frame of its own, shown by its frame.
    style &= ~(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_POPUP | WS_VISIBLE);
    style |= WS_CHILD;
    exStyle &= ~WS_EX_DLGMODALFRAME;
    exStyle |= WS_EX_CONTROLPARENT;
  } else {
    style = (style & ~WS_CHILD) | WS_POPUP;
  }
  const std::vector<std::uint16_t> words = BuildDialogTemplate(dialogTemplate, style, exStyle);
  // Wide, so that its edit boxes keep their text as UTF-16 (sys.h's rule).
  HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                           Hwnd(parent), DialogProc, 0);
  if (!dialog) return nullptr;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsClass(child, "ScrollBar")) SubclassForLife<BarProc>(child);
    else if (IsClass(child, "Edit")) KeepToFormulaText(child);
    else if (IsClass(child, "Button") && IsPushButton(child)) {
      MarkDefault(child, false);
      SubclassForLife<ButtonProc>(child);
    }
  PlaceByEdges(dialog, dialogTemplate);
  return HandleOf(dialog);
}

std::vector<Handle> DialogControls(Handle dialog, std::span<const TDialogItem> items) {
  std::vector<Handle> controls;
  controls.reserve(items.size());
  // The dialog manager makes them in template order, first on top.
  HWND child = GetWindow(Hwnd(dialog), GW_CHILD);
  for (const TDialogItem& item : items) {
    if (child && GetDlgCtrlID(child) == item.id) {
      controls.push_back(HandleOf(child));
      child = GetWindow(child, GW_HWNDNEXT);
    } else {
      controls.push_back(HandleOf(GetDlgItem(Hwnd(dialog), item.id)));
    }
  }
  return controls;
}

void SetStartFocus(Handle dialog, Handle control) {
  if (WindowState* state = StateOf(Hwnd(dialog))) state->focus = Hwnd(control);
  HWND root = GetAncestor(Hwnd(dialog), GA_ROOT);
  if (root && GetActiveWindow() == root) SetFocus(Hwnd(control));
}

Rect ChildRect(Handle child) {
  RECT rect{};
  HWND window = Hwnd(child);
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Adopt(Handle frame, Handle client, bool shrinkToClient) {
  HWND frameWindow = Hwnd(frame);
  HWND clientWindow = Hwnd(client);
  MakeState(frameWindow).client = clientWindow;
  if (!clientWindow) return;
  RECT size{};
  GetWindowRect(clientWindow, &size);
  if (shrinkToClient) {
    RECT outer{0, 0, size.right - size.left, size.bottom - size.top};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(frameWindow, GWL_STYLE)),
                       FALSE, static_cast<DWORD>(GetWindowLongPtrA(frameWindow, GWL_EXSTYLE)));
    SetWindowPos(frameWindow, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT area{};
  GetClientRect(frameWindow, &area);
  SetWindowPos(clientWindow, nullptr, 0, 0, area.right, area.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(clientWindow, SW_SHOW);
}

void Destroy(Handle window) {
  if (window && IsWindow(Hwnd(window))) DestroyWindow(Hwnd(window));
}

void Show(Handle window, int cmdShow) {
  HWND hwnd = Hwnd(window);
  if (!IsWindow(hwnd)) return;
  ShowWindow(hwnd, cmdShow);
  if (cmdShow != SW_HIDE && cmdShow != SW_SHOWMINIMIZED && !GetParent(hwnd))
    SetForegroundWindow(hwnd);
}

void Invalidate(Handle window) {
  if (window && IsWindow(Hwnd(window))) InvalidateRect(Hwnd(window), nullptr, TRUE);
}

void SetIcon(Handle window, IconHandle icon) {
  HWND hwnd = Hwnd(window);
  if (!IsWindow(hwnd)) return;
  SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

}  // namespace curvata::win32
