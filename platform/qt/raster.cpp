// SPDX-License-Identifier: MIT
#include "platform/qt/raster.h"

#include <algorithm>
#include <cstdlib>

namespace curvata::qt {
namespace {

void Fill(QImage& image, int left, int top, int right, int bottom, QRgb colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image.width());
  bottom = std::min(bottom, image.height());
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + left, row + right, colour);
  }
}

void Plot(QImage& image, long long x, long long y, QRgb colour) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)))[x] = colour;
}

}  // namespace

void DrawRectangle(QImage& image, int left, int top, int right, int bottom, QRgb pen, QRgb brush) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return;
  Fill(image, left, top, right, bottom, pen);
  Fill(image, left + 1, top + 1, right - 1, bottom - 1, brush);
}

void DrawLine(QImage& image, QPoint from, QPoint to, QRgb pen) {
  // 64-bit: far-off end points must not overflow.
  const long long dx = static_cast<long long>(to.x()) - from.x();
  const long long dy = static_cast<long long>(to.y()) - from.y();
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long steps = std::llabs(xMajor ? dx : dy);
  const long long minor = std::llabs(xMajor ? dy : dx);
  const long long majorStart = xMajor ? from.x() : from.y();
  const long long minorStart = xMajor ? from.y() : from.x();
  const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const long long extent = xMajor ? image.width() : image.height();
  // Only the steps whose major coordinate lies on the image.
  long long first = 0, last = steps;  // [first, last)
  if (majorSign > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, extent - majorStart);
  } else {
    first = std::max(first, majorStart - extent + 1);
    last = std::min(last, majorStart + 1);
  }
  for (long long i = first; i < last; ++i) {
    // Bresenham's choice in closed form: the nearest pixel, a tie going back
    // towards the start.
    // 128-bit: with end points far off the image the product passes 2^63.
    const auto offset =
        static_cast<long long>((__int128{2} * minor * i + steps - 1) / (__int128{2} * steps));
    const long long major = majorStart + majorSign * i;
    const long long other = minorStart + minorSign * offset;
    if (xMajor) Plot(image, major, other, pen);
    else Plot(image, other, major, pen);
  }
}

}  // namespace curvata::qt
