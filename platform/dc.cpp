// SPDX-License-Identifier: MIT
#include "platform/dc.h"

#include "platform/qt/dcstate.h"
#include "platform/qt/handles.h"
#include "platform/qt/raster.h"
#include "platform/qt/windowimpl.h"

namespace {

QRgb RgbOf(TColor colour) { return qRgb(colour.Red(), colour.Green(), colour.Blue()); }

}  // namespace

TDC::TDC(HWND wnd) : state_(std::make_unique<State>()) {
  state_->window = wnd;
  state_->surface = curvata::qt::SurfaceOf(wnd);
}

TDC::~TDC() = default;

// Every pen draws 1 pixel wide and solid: the program uses no other.
void TDC::SelectObject(const TPen& pen) { state_->pen = RgbOf(pen.GetColor()); }
void TDC::SelectObject(const TBrush& brush) { state_->brush = RgbOf(brush.GetColor()); }

HWND TDC::GetWindow() const { return state_->window; }

TClientDC::TClientDC(HWND wnd) : TDC(wnd) {}

TPaintDC::TPaintDC(HWND wnd) : TDC(wnd) {
  if (TWindow* window = curvata::qt::WindowOf(wnd)) {
    TWindow::Impl& impl = window->GetImpl();
    impl.paintPending = false;
    ++impl.paintDCs;
  }
}

TPaintDC::~TPaintDC() = default;

bool Rectangle(TDC& dc, int left, int top, int right, int bottom) {
  TDC::State& state = dc.GetState();
  if (!state.surface) return false;
  curvata::qt::SurfaceWidget& surface = *state.surface;
  surface.Touched(
      curvata::qt::DrawRectangle(surface.Target(), left, top, right, bottom, state.pen, state.brush));
  return true;
}

bool MoveToEx(TDC& dc, int x, int y, TPoint* old) {
  TDC::State& state = dc.GetState();
  if (old) *old = TPoint{state.current.x(), state.current.y()};
  state.current = QPoint(x, y);
  return true;
}

bool LineTo(TDC& dc, int x, int y) {
  TDC::State& state = dc.GetState();
  const QPoint to(x, y);
  if (curvata::qt::SurfaceWidget* surface = state.surface) {
    surface->Touched(
        curvata::qt::DrawLine(surface->Target(), state.current, to, state.pen));
  }
  state.current = to;
  return state.surface != nullptr;
}
