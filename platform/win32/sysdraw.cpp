// SPDX-License-Identifier: MIT
// The Win32 side's drawing: GDI's own Rectangle, MoveToEx and LineTo on a
// window DC (GetDC) or a paint DC (BeginPaint), each pen and brush made for
// the one call and deleted after it. Nothing is kept: a paint request
// redraws. At a dpi other than 96 the client coordinates land on device
// pixels by the layer's rule (platform/pixelscale.h), and lines are the
// shared raster's (platform/raster.h).
#include "platform/win32/sysimpl.h"

#include "platform/pixelscale.h"
#include "platform/raster.h"
#include "platform/win32/lineclip.h"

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

// Far-off edges come in to a ring's width outside the box: the pixels
// inside stay the same, and GDI never sees coordinates it cannot take.
long long Hold(long long v, long long low, long long high, long long ring) {
  return std::clamp(v, low - ring, high + ring);
}

int Int(long long v) { return static_cast<int>(v); }

}  // namespace

void RectangleOn(HDC dc, const PixelScale& scale, const RECT& box, int left, int top, int right,
                 int bottom, Colour pen, Colour brush) {
  const long long x0 = scale.Edge(std::min(left, right)), x1 = scale.Edge(std::max(left, right));
  const long long y0 = scale.Edge(std::min(top, bottom)), y1 = scale.Edge(std::max(top, bottom));
  const int ring = scale.Thickness();
  const int l = Int(Hold(x0, box.left, box.right, ring)), r = Int(Hold(x1, box.left, box.right, ring));
  const int t = Int(Hold(y0, box.top, box.bottom, ring)), b = Int(Hold(y1, box.top, box.bottom, ring));
  if (scale.IsOne()) {
    const Selected penObject(dc, CreatePen(PS_SOLID, 1, pen));
    const Selected brushObject(dc, CreateSolidBrush(brush));
    ::Rectangle(dc, l, t, r, b);
    return;
  }
  // A ring as thick as a line, the inside in the brush.
  if (l >= r || t >= b) return;
  Fill(dc, l, t, r, b, brush);
  Fill(dc, l, t, r, std::min(b, t + ring), pen);
  Fill(dc, l, std::max(t, b - ring), r, b, pen);
  Fill(dc, l, t, std::min(r, l + ring), b, pen);
  Fill(dc, std::max(l, r - ring), t, r, b, pen);
}

void LineOn(HDC dc, const PixelScale& scale, const RECT& box, int x0, int y0, int x1, int y1,
            Colour pen) {
  if (scale.IsOne()) {
    const Selected penObject(dc, CreatePen(PS_SOLID, 1, pen));
    const auto draw = [dc](const LinePiece& piece) {
      MoveToEx(dc, piece.x0, piece.y0, nullptr);
      LineTo(dc, piece.x1, piece.y1);
    };
    ClipLine(x0, y0, x1, y1, ClipBox{box.left, box.top, box.right, box.bottom}, draw);
    return;
  }
  // GDI has no line of the layer's rule at other ratios (a thick pen's
  // ends and joins are its own): the raster's pixels, as rectangles.
  HBRUSH brush = CreateSolidBrush(pen);
  LineRuns(box.right, box.bottom, scale, {x0, y0}, {x1, y1}, [dc, brush](const DeviceRect& run) {
    const RECT rect{run.left, run.top, run.right, run.bottom};
    FillRect(dc, &rect, brush);
  });
  DeleteObject(brush);
}

namespace {

RECT ClientBox(HWND window) {
  RECT box{};
  GetClientRect(window, &box);
  return box;
}

}  // namespace

// Each drawing also goes into the copy a message box keeps (sysbox.cpp).
bool CanvasRectangle(Canvas& canvas, int left, int top, int right, int bottom, Colour pen,
                     Colour brush) {
  if (!Live(canvas)) return false;
  const RECT box = ClientBox(canvas.window);
  RectangleOn(canvas.dc, canvas.scale, box, left, top, right, bottom, pen, brush);
  if (HDC copy = CoverCopyOf(canvas.window))
    RectangleOn(copy, canvas.scale, box, left, top, right, bottom, pen, brush);
  return true;
}

bool CanvasLine(Canvas& canvas, int x0, int y0, int x1, int y1, Colour pen) {
  if (!Live(canvas)) return false;
  const RECT box = ClientBox(canvas.window);
  LineOn(canvas.dc, canvas.scale, box, x0, y0, x1, y1, pen);
  if (HDC copy = CoverCopyOf(canvas.window)) LineOn(copy, canvas.scale, box, x0, y0, x1, y1, pen);
  return true;
}

}  // namespace curvata::win32
