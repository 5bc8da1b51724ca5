// SPDX-License-Identifier: MIT
#pragma once
// GDI's integer line cut down to the device pixels a window can show, for
// end points GDI cannot take: Wine's LineTo goes wrong near the ends of the
// int range, and Windows takes 27-bit device coordinates. Toolkit-neutral,
// so that it is tested against the shared raster on every platform.

#include <functional>

namespace curvata::win32 {

// One GDI line: from (x0, y0) to (x1, y1), the end point left out.
struct LinePiece {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const LinePiece&) const = default;
};

// Device columns left..right-1 and rows top..bottom-1: the pixels that matter.
struct ClipBox {
  long long left = 0, top = 0, right = 0, bottom = 0;
};

// Every piece lies within the box grown by this much; a line whose end
// points do is drawn as it is.
constexpr long long kLineMargin = 1 << 16;

// Calls `piece` with GDI lines that together cover, inside `box`, exactly
// the pixels of the integer line from (x0, y0) to (x1, y1) (raster.h's
// closed form, the end point left out), and nothing else inside it.
//
// A line cannot simply restart at the pixel where it enters the box: the
// line from there has another slope and phase, and so other pixels
// ((0, 0) to (3, 1) covers (2, 1); (1, 0) to (3, 1) covers (2, 0)). It can
// restart at a point the exact line passes through, which is one pixel in
// every |D| / gcd(D, d) steps: where such points lie within the margin the
// line is one piece between two of them, else the visible part is drawn as
// its level (or upright) runs, one piece each.
void ClipLine(long long x0, long long y0, long long x1, long long y1, const ClipBox& box,
              const std::function<void(const LinePiece&)>& piece);

}  // namespace curvata::win32
