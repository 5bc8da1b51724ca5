// SPDX-License-Identifier: MIT
#pragma once
// Drawing surfaces on a window's kept client pixels. What a surface draws is
// on screen at the latest when control next returns to an event loop. Any
// number of surfaces may be open on one window at once; each has its own pen,
// brush and current point. A surface on a destroyed window draws nothing.

#include "platform/gdiobjects.h"
#include "platform/wintypes.h"

#include <memory>

struct TPoint {
  int x = 0;
  int y = 0;
};

class TDC {
 public:
  virtual ~TDC();
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  // A new surface draws with a black 1-pixel pen and a white brush.
  void SelectObject(const TPen& pen);
  void SelectObject(const TBrush& brush);

  struct State;
  State& GetState() { return *state_; }
  const State& GetState() const { return *state_; }

 protected:
  explicit TDC(HWND wnd);
  // A paint surface (paint true) marks the window as painted.
  TDC(HWND wnd, bool paint);

 private:
  std::unique_ptr<State> state_;
};

// A surface on the whole client area, at any time.
class TClientDC : public TDC {
 public:
  explicit TClientDC(HWND wnd);
};

// The answer to a paint request: making it marks the window as painted.
// It draws on the client area like a TClientDC.
class TPaintDC : public TDC {
 public:
  explicit TPaintDC(HWND wnd);
  ~TPaintDC() override;
};

// Covers columns left to right - 1 and rows top to bottom - 1: outlined with
// the pen, filled with the brush.
bool Rectangle(TDC& dc, int left, int top, int right, int bottom);
// Sets the current point; the old one goes to *old when given.
bool MoveToEx(TDC& dc, int x, int y, TPoint* old = nullptr);
// A line from the current point to (x, y), leaving out (x, y) itself, which
// becomes the current point. No antialiasing.
bool LineTo(TDC& dc, int x, int y);
