// SPDX-License-Identifier: MIT
// The Qt backend's drawing surfaces: the raster writes into the window's
// kept pixels, and what it touched goes to the screen.
#include "platform/qt/handles.h"
#include "platform/qt/native.h"
#include "platform/qt/raster.h"
#include "platform/qt/surfacewidget.h"

#include <QPointer>

struct curvata::backend::Surface {
  // Weakly: the window may go while the surface is open.
  QPointer<qt::SurfaceWidget> widget;
};

namespace curvata::backend {
namespace {

Rgb PixelOf(COLORREF colour) {
  return RgbOf(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
               static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

void SurfaceDeleter::operator()(Surface* surface) const { delete surface; }

SurfacePtr OpenSurface(HWND window, SurfaceKind kind) {
  if (kind == SurfaceKind::Paint) {
    if (TWindow* owner = qt::WindowOf(window)) {
      Native& native = qt::NativeOf(*owner);
      native.paintPending = false;
      ++native.paintDCs;
    }
  }
  qt::SurfaceWidget* widget = qt::SurfaceOf(window);
  if (!widget) return nullptr;
  return SurfacePtr(new Surface{widget});
}

bool DrawRectangle(Surface& surface, int left, int top, int right, int bottom, COLORREF pen,
                   COLORREF brush) {
  qt::SurfaceWidget* widget = surface.widget;
  if (!widget) return false;
  widget->Touched(qt::QRectOf(curvata::DrawRectangle(widget->Target(), left, top, right, bottom,
                                                     PixelOf(pen), PixelOf(brush))));
  return true;
}

bool DrawLine(Surface& surface, int x0, int y0, int x1, int y1, COLORREF pen) {
  qt::SurfaceWidget* widget = surface.widget;
  if (!widget) return false;
  widget->Touched(
      qt::QRectOf(curvata::DrawLine(widget->Target(), Point{x0, y0}, Point{x1, y1}, PixelOf(pen))));
  return true;
}

}  // namespace curvata::backend
