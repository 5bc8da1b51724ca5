// SPDX-License-Identifier: MIT
// The Win32 side's drawing: GDI's own Rectangle, MoveToEx and LineTo on a
// window DC (GetDC) or a paint DC (BeginPaint), each pen and brush made for
// the one call and deleted after it. Nothing is kept: a paint request
// redraws. At a dpi other than 96 the client coordinates land on device
// pixels by the layer's rule (platform/pixelscale.h).
#include "platform/win32/sysimpl.h"

#include "platform/pixelscale.h"

#include <algorithm>

namespace curvata::win32 {

struct Canvas {
  HWND window = nullptr;
  HDC dc = nullptr;
  bool paint = false;
  PAINTSTRUCT paintStruct{};
  PixelScale scale;
};

namespace {

constexpr int kBaseDpi = 96;

// Selects a GDI object for one call and deletes it afterwards.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ old_;
};

bool Live(const Canvas& canvas) { return canvas.dc && IsWindow(canvas.window); }

int Edge(const PixelScale& scale, int v) { return static_cast<int>(scale.Edge(v)); }

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  if (left >= right || top >= bottom) return;
  const RECT rect{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

int DpiOf(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (dpiForWindow)
    if (const UINT dpi = dpiForWindow(window); dpi > 0) return static_cast<int>(dpi);
  HDC dc = GetDC(nullptr);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : kBaseDpi;
  if (dc) ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : kBaseDpi;
}

Canvas* OpenCanvas(Handle window, bool paint) {
  HWND hwnd = Hwnd(window);
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  auto* canvas = new Canvas;
  canvas->window = hwnd;
  canvas->paint = paint;
  if (paint) {
    MakeState(hwnd).paintsBegun++;
    canvas->dc = BeginPaint(hwnd, &canvas->paintStruct);
  } else {
    canvas->dc = GetDC(hwnd);
  }
  canvas->scale = PixelScale::Of(static_cast<double>(DpiOf(hwnd)) / kBaseDpi);
  return canvas;
}

void CloseCanvas(Canvas* canvas) {
  if (!canvas) return;
  if (canvas->paint) {
    if (IsWindow(canvas->window)) EndPaint(canvas->window, &canvas->paintStruct);
  } else if (canvas->dc) {
    ReleaseDC(canvas->window, canvas->dc);
  }
  delete canvas;
}

namespace {

void RectangleOn(HDC dc, const PixelScale& scale, int left, int top, int right, int bottom,
                 Colour pen, Colour brush) {
  if (scale.IsOne()) {
    const Selected penObject(dc, CreatePen(PS_SOLID, 1, pen));
    const Selected brushObject(dc, CreateSolidBrush(brush));
    ::Rectangle(dc, left, top, right, bottom);
    return;
  }
  // A ring as thick as a line, the inside in the brush.
  const int l = Edge(scale, std::min(left, right)), r = Edge(scale, std::max(left, right));
  const int t = Edge(scale, std::min(top, bottom)), b = Edge(scale, std::max(top, bottom));
  const int ring = scale.Thickness();
  if (l >= r || t >= b) return;
  Fill(dc, l, t, r, b, brush);
  Fill(dc, l, t, r, std::min(b, t + ring), pen);
  Fill(dc, l, std::max(t, b - ring), r, b, pen);
  Fill(dc, l, t, std::min(r, l + ring), b, pen);
  Fill(dc, std::max(l, r - ring), t, r, b, pen);
}

void LineOn(HDC dc, const PixelScale& scale, int x0, int y0, int x1, int y1, Colour pen) {
  const Selected penObject(dc, CreatePen(PS_SOLID, 1, pen));
  if (scale.IsOne()) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    return;
  }
  // GDI's 1-pixel line between the mapped end points, laid Thickness()
  // times side by side: diagonals still step one device pixel at a time.
  const int ax = Edge(scale, x0), ay = Edge(scale, y0);
  const int bx = Edge(scale, x1), by = Edge(scale, y1);
  const int thickness = scale.Thickness();
  for (int dy = 0; dy < thickness; ++dy)
    for (int dx = 0; dx < thickness; ++dx) {
      MoveToEx(dc, ax + dx, ay + dy, nullptr);
      LineTo(dc, bx + dx, by + dy);
    }
}

}  // namespace

// Each drawing also goes into the copy a message box keeps (sysbox.cpp).
bool CanvasRectangle(Canvas& canvas, int left, int top, int right, int bottom, Colour pen,
                     Colour brush) {
  if (!Live(canvas)) return false;
  RectangleOn(canvas.dc, canvas.scale, left, top, right, bottom, pen, brush);
  if (HDC copy = CoverCopyOf(canvas.window))
    RectangleOn(copy, canvas.scale, left, top, right, bottom, pen, brush);
  return true;
}

bool CanvasLine(Canvas& canvas, int x0, int y0, int x1, int y1, Colour pen) {
  if (!Live(canvas)) return false;
  LineOn(canvas.dc, canvas.scale, x0, y0, x1, y1, pen);
  if (HDC copy = CoverCopyOf(canvas.window)) LineOn(copy, canvas.scale, x0, y0, x1, y1, pen);
  return true;
}

}  // namespace curvata::win32
