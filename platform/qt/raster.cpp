// SPDX-License-Identifier: MIT
// GDI's rectangle and integer lines on kept pixels.
#include "platform/qt/raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace curvata::qt {
namespace {

long long Clamp(long long v, long long low, long long high) { return std::clamp(v, low, high); }

// Device [x0, x1) x [y0, y1), already clipped.
void Fill(const PixelTarget& target, long long x0, long long y0, long long x1, long long y1,
          QRgb colour) {
  if (x1 - x0 == 1) {
    // An upright line: one store a row.
    for (long long y = y0; y < y1; ++y) target.bits[y * target.stride + x0] = colour;
    return;
  }
  for (long long y = y0; y < y1; ++y) {
    QRgb* row = target.bits + y * target.stride;
    std::fill(row + x0, row + x1, colour);
  }
}

QRect DeviceRect(long long x0, long long y0, long long x1, long long y1) {
  if (x0 >= x1 || y0 >= y1) return {};
  return QRect(QPoint(static_cast<int>(x0), static_cast<int>(y0)),
               QPoint(static_cast<int>(x1 - 1), static_cast<int>(y1 - 1)));
}

// Up to this size every product of the line set-up fits in 64 bits.
constexpr long long kPlainLimit = 1LL << 20;

// floor(a / b) for b > 0, with a of 128 bits.
long long FloorDiv128(__int128 a, long long b, long long& rest) {
  __int128 q = a / b;
  __int128 r = a % b;
  if (r < 0) {
    q -= 1;
    r += b;
  }
  rest = static_cast<long long>(r);
  return static_cast<long long>(q);
}

}  // namespace

PixelTarget TargetOf(QImage& image, PixelScale scale) {
  // bits() detaches; every pixel after that is a plain store.
  return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / qsizetype{4},
          image.width(), image.height(), scale};
}

QRect DrawRectangle(const PixelTarget& target, int left, int top, int right, int bottom, QRgb pen,
                    QRgb brush) {
  const PixelScale scale = target.scale;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const long long x0 = scale.Edge(left), x1 = scale.Edge(right);
  const long long y0 = scale.Edge(top), y1 = scale.Edge(bottom);
  if (x0 >= x1 || y0 >= y1) return {};
  const long long cx0 = Clamp(x0, 0, target.width), cx1 = Clamp(x1, 0, target.width);
  const long long cy0 = Clamp(y0, 0, target.height), cy1 = Clamp(y1, 0, target.height);
  if (cx0 >= cx1 || cy0 >= cy1) return {};
  if (pen == brush) {
    Fill(target, cx0, cy0, cx1, cy1, pen);
    return DeviceRect(cx0, cy0, cx1, cy1);
  }
  // The ring is as thick as a line, inside the rectangle's device edges.
  const long long ring = scale.Thickness();
  const long long innerTop = Clamp(std::min(y0 + ring, y1), cy0, cy1);
  const long long innerBottom = Clamp(std::max(y1 - ring, y0 + ring), innerTop, cy1);
  const long long innerLeft = Clamp(std::min(x0 + ring, x1), cx0, cx1);
  const long long innerRight = Clamp(std::max(x1 - ring, x0 + ring), innerLeft, cx1);
  Fill(target, cx0, cy0, cx1, innerTop, pen);
  for (long long y = innerTop; y < innerBottom; ++y) {
    QRgb* row = target.bits + y * target.stride;
    std::fill(row + cx0, row + innerLeft, pen);
    std::fill(row + innerLeft, row + innerRight, brush);
    std::fill(row + innerRight, row + cx1, pen);
  }
  Fill(target, cx0, innerBottom, cx1, cy1, pen);
  return DeviceRect(cx0, cy0, cx1, cy1);
}

QRect DrawLine(const PixelTarget& target, QPoint from, QPoint to, QRgb pen) {
  const PixelScale scale = target.scale;
  const long long dx = static_cast<long long>(to.x()) - from.x();
  const long long dy = static_cast<long long>(to.y()) - from.y();
  if (dx == 0 && dy == 0) return {};
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long m0 = xMajor ? from.x() : from.y();
  const long long w0 = xMajor ? from.y() : from.x();
  const long long major = xMajor ? dx : dy;  // never 0
  const long long minor = xMajor ? dy : dx;
  const bool forward = major > 0;
  const long long majorExtent = xMajor ? target.width : target.height;
  const long long minorExtent = xMajor ? target.height : target.width;

  // Along the major axis: the device pixels of the client pixels that the
  // ratio-1 line covers (m0 up to the end point, which is left out).
  const long long begin = forward ? scale.Edge(m0) : scale.Edge(m0 + major + 1);
  const long long end = forward ? scale.Edge(m0 + major) : scale.Edge(m0 + 1);
  const long long c0 = std::max(begin, 0LL), c1 = std::min(end, majorExtent);
  if (c0 >= c1) return {};

  if (minor == 0) {
    // Level or upright: a block, `thick` across (the grid, the axis).
    const long long edge =
        scale.IsOne() ? w0
                      : FloorDiv(2 * scale.Num() * w0 + scale.Num() + scale.Den() -
                                     scale.Thickness() * scale.Den(),
                                 2 * scale.Den());
    const long long low = std::max(edge, 0LL);
    const long long high = std::min(edge + scale.Thickness(), minorExtent);
    if (low >= high) return {};
    if (xMajor) {
      Fill(target, c0, low, c1, high, pen);
      return DeviceRect(c0, low, c1, high);
    }
    Fill(target, low, c0, high, c1, pen);
    return DeviceRect(low, c0, high, c1);
  }

  // Across: the first of `thick` device pixels at device step c is
  //   s(c) = floor((N(c) + q|D| - [d > 0]) / (2q|D|)),
  //   N(c) = |D| (2p w0 + p - T q) + 2d u(c),
  // the client line through the steps' sample points, each pen centred in its
  // client pixel, halves going back towards the start. u(c) is where step c
  // samples the line, in 1/q client pixels from the start: q c + phi - p m0
  // forwards, p (m0 + 1) - q (c + 1) + phiBack backwards; phi and phiBack are
  // the offsets into a device pixel that keep every sample on the segment,
  // so that no pixel leaves the client pixels the line covers. At ratio 1
  // this is Bresenham's line exactly, ties going back towards the start.
  // The walk goes from the start's end of the visible part, one step apart.
  const long long p = scale.Num(), q = scale.Den();
  const long long thick = scale.Thickness();
  const long long span = std::llabs(major);
  const long long modulus = 2 * q * span;
  const long long bias = q * span - (minor > 0 ? 1 : 0);
  const long long start = forward ? c0 : c1 - 1;
  const long long dir = forward ? 1 : -1;
  long long s = 0, rest = 0;
  if (scale.IsOne() && start == m0) {
    // The whole line from its start at ratio 1: no division.
    s = w0;
    rest = bias;
  } else {
    const long long phi = (q + 1) / 2 - 1, phiBack = q / 2;
    const long long sample =
        forward ? q * start + phi - p * m0 : p * (m0 + 1) - q * (start + 1) + phiBack;
    const bool plain = std::max({std::llabs(from.x()), std::llabs(from.y()), std::llabs(to.x()),
                                 std::llabs(to.y())}) <= kPlainLimit;
    if (plain) {
      const long long numerator = span * (2 * p * w0 + p - thick * q) + 2 * minor * sample + bias;
      s = FloorDiv(numerator, modulus);
      rest = numerator - s * modulus;
    } else {
      // 128-bit, once per line: far-off end points pass 2^63 here.
      const __int128 numerator = __int128{span} * (2 * p * w0 + p - thick * q) +
                                 __int128{2} * minor * sample + bias;
      s = FloorDiv128(numerator, modulus, rest);
    }
  }
  // Per step s moves by step / modulus, which lies in [-1, 1].
  const long long step = 2 * minor * q;
  const long long stepWhole = step < 0 ? -1 : step == modulus ? 1 : 0;
  const long long stepRest = step - stepWhole * modulus;  // in [0, modulus)

  // One walk for both axes: a step goes along by one pixel, s across.
  QRgb* const bits = target.bits;
  const qsizetype along = xMajor ? 1 : target.stride;
  const qsizetype across = xMajor ? target.stride : 1;
  const auto inside = [minorExtent](long long v) {
    return static_cast<unsigned long long>(v) < static_cast<unsigned long long>(minorExtent);
  };
  const long long first = s;
  long long last = s;
  for (long long c = start, n = c1 - c0; n > 0; --n, c += dir) {
    last = s;
    if (thick == 1) {
      // Ratio 1 and every ratio below 2: one pixel per step.
      if (inside(s)) bits[c * along + s * across] = pen;
    } else {
      const long long stop = std::min(s + thick, minorExtent);
      for (long long k = std::max(s, 0LL); k < stop; ++k) bits[c * along + k * across] = pen;
    }
    // Without a branch: the carry follows the slope, not a pattern.
    rest += stepRest;
    const long long carry = rest >= modulus;
    rest -= carry * modulus;
    s += stepWhole + carry;
  }
  // s moves one way only: the first and last steps bound what was drawn.
  const long long low = std::max(std::min(first, last), 0LL);
  const long long high = std::min(std::max(first, last) + thick, minorExtent);
  if (low >= high) return {};
  return xMajor ? DeviceRect(c0, low, c1, high) : DeviceRect(low, c0, high, c1);
}

}  // namespace curvata::qt
