// SPDX-License-Identifier: MIT
// The Win32 backend's drawing surfaces, framework side: a GDI canvas each
// (sysdraw.cpp); no pixels are kept.
#include "platform/win32/native.h"

struct curvata::backend::Surface {
  win32::Canvas* canvas;
};

namespace curvata::backend {

void SurfaceDeleter::operator()(Surface* surface) const {
  win32::CloseCanvas(surface->canvas);
  delete surface;
}

SurfacePtr OpenSurface(HWND window, SurfaceKind kind) {
  win32::Canvas* canvas = win32::OpenCanvas(w32::ToNative(window), kind == SurfaceKind::Paint);
  if (!canvas) return nullptr;
  return SurfacePtr(new Surface{canvas});
}

bool DrawRectangle(Surface& surface, int left, int top, int right, int bottom, COLORREF pen,
                   COLORREF brush) {
  return win32::CanvasRectangle(*surface.canvas, left, top, right, bottom, pen, brush);
}

bool DrawLine(Surface& surface, int x0, int y0, int x1, int y1, COLORREF pen) {
  return win32::CanvasLine(*surface.canvas, x0, y0, x1, y1, pen);
}

}  // namespace curvata::backend
