// SPDX-License-Identifier: MIT
#pragma once
// What the Win32 side's files share: <windows.h> and the little state the
// backend keeps per native window. Included only by sys*.cpp.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>

#include "platform/pixelscale.h"
#include "platform/win32/sys.h"

namespace curvata::win32 {

// Per native window: the client a frame adopted, the focus a dialog gets
// back, the paint answers made so far, a scroll bar's pending key action.
struct WindowState {
  HWND client = nullptr;
  HWND focus = nullptr;
  bool isDialog = false;
  unsigned paintsBegun = 0;
  bool keyScroll = false;
  bool endSeen = false;
  bool settingText = false;  // an edit box's text set by the program
};

// Null when the window is not one of the backend's (or is gone).
WindowState* StateOf(HWND window);
WindowState& MakeState(HWND window);
void DropState(HWND window);

inline HWND Hwnd(Handle handle) { return static_cast<HWND>(handle); }
inline Handle HandleOf(HWND window) { return static_cast<Handle>(window); }

// The dialog whose keys a message is: the message's own dialog, or the
// client dialog of the frame it goes to. Null when none.
HWND DialogFor(HWND target);

// What a message box covers of its owner: a copy of the owner's client,
// kept current by every drawing on it (sysdraw.cpp), so that a paint
// request coming only from a closed box's uncovering is answered from the
// copy instead of the program. See sysbox.cpp.
HDC CoverCopyOf(HWND window);
// True when the paint request was answered so.
bool PaintUncovered(HWND window);
// The user acts again: copies of closed boxes are no longer needed.
void ForgetCovers();
void DropCover(HWND window);

// A control subclassed for its whole life: `Proc` sees its messages first,
// DefSubclassProc passing one on, and the subclass removes itself when the
// control is destroyed, before `Proc` sees WM_NCDESTROY.
using ControlProc = LRESULT (*)(HWND control, UINT msg, WPARAM wParam, LPARAM lParam);

template <ControlProc Proc>
LRESULT CALLBACK LifelongSubclass(HWND control, UINT msg, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR id, DWORD_PTR) {
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(control, LifelongSubclass<Proc>, id);
  return Proc(control, msg, wParam, lParam);
}

template <ControlProc Proc>
void SubclassForLife(HWND control) {
  SetWindowSubclass(control, LifelongSubclass<Proc>, 0, 0);
}

// The edit box takes only what platform/formulatext.h allows, typed,
// pasted or from an input method (syscontrols.cpp).
void KeepToFormulaText(HWND edit);

// One message of an event loop: the dialog manager's keys first, then
// translation and dispatch (sysapp.cpp).
void Deliver(MSG& msg);

// The canvases' drawing on one DC whose pixels that matter are `box` (a
// client rectangle, from 0, 0), in device pixels (sysdraw.cpp): client
// coordinates mapped by `scale`, far-off edges and lines cut down to what
// GDI takes, the pixels inside unchanged. The pen stays selected from one
// line to the next until the colour changes, and GDI's current point is
// used where a line starts at the last one's end, as a polyline does.
class DcDrawing {
 public:
  explicit DcDrawing(HDC dc) : dc_(dc) {}
  // Puts the DC's own pen back (unless Abandon) and deletes what it made.
  ~DcDrawing();
  DcDrawing(const DcDrawing&) = delete;
  DcDrawing& operator=(const DcDrawing&) = delete;

  HDC Dc() const { return dc_; }
  void Rectangle(const PixelScale& scale, const RECT& box, int left, int top, int right,
                 int bottom, Colour pen, Colour brush);
  void Line(const PixelScale& scale, const RECT& box, int x0, int y0, int x1, int y1, Colour pen);
  // Another drawing may have used the DC meanwhile: select the pen again,
  // and forget where the current point is.
  void Reselect();
  // The DC is gone: touch it no more.
  void Abandon() { dc_ = nullptr; }

 private:
  void Select(Colour pen);
  HBRUSH BrushOf(Colour colour);

  HDC dc_;
  HGDIOBJ ownPen_ = nullptr;  // the DC's, until the first line
  HPEN pen_ = nullptr;
  Colour penColour_ = 0;
  HBRUSH brush_ = nullptr;  // the lines' at other ratios
  Colour brushColour_ = 0;
  bool atKnown_ = false;
  POINT at_{};
};

// Something a canvas relies on may have changed: a window went or changed
// size, a box opened or closed, a cover copy came or went, a canvas opened
// or closed. Each canvas checks its window, client box and cover copy again
// at its next drawing, and only then.
void WindowsChanged();

// Device pixels per 96-dpi client pixel of the window, as dpi / 96.
int DpiOf(HWND window);

}  // namespace curvata::win32
