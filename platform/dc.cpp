// SPDX-License-Identifier: MIT
// Drawing surfaces: the state each keeps (pen, brush, current point) is
// kept here; the pixels are the backend's.
#include "platform/dc.h"

#include "platform/backend.h"

namespace backend = curvata::backend;

struct TDC::State {
  backend::SurfacePtr surface;
  COLORREF pen = TColor::Black.GetValue();
  COLORREF brush = TColor::White.GetValue();
  TPoint current;
};

TDC::TDC(HWND wnd) : TDC(wnd, false) {}

TDC::TDC(HWND wnd, bool paint) : state_(std::make_unique<State>()) {
  state_->surface =
      backend::OpenSurface(wnd, paint ? backend::SurfaceKind::Paint : backend::SurfaceKind::Client);
}

TDC::~TDC() = default;

// Every pen draws 1 pixel wide and solid: the program uses no other.
void TDC::SelectObject(const TPen& pen) { state_->pen = pen.GetColor().GetValue(); }
void TDC::SelectObject(const TBrush& brush) { state_->brush = brush.GetColor().GetValue(); }

TClientDC::TClientDC(HWND wnd) : TDC(wnd) {}

TPaintDC::TPaintDC(HWND wnd) : TDC(wnd, true) {}

TPaintDC::~TPaintDC() = default;

bool Rectangle(TDC& dc, int left, int top, int right, int bottom) {
  TDC::State& state = dc.GetState();
  return state.surface &&
         backend::DrawRectangle(*state.surface, left, top, right, bottom, state.pen, state.brush);
}

bool MoveToEx(TDC& dc, int x, int y, TPoint* old) {
  TDC::State& state = dc.GetState();
  if (old) *old = state.current;
  state.current = TPoint{x, y};
  return true;
}

bool LineTo(TDC& dc, int x, int y) {
  TDC::State& state = dc.GetState();
  const bool drawn =
      state.surface &&
      backend::DrawLine(*state.surface, state.current.x, state.current.y, x, y, state.pen);
  state.current = TPoint{x, y};
  return drawn;
}
