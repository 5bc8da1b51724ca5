// SPDX-License-Identifier: MIT
#pragma once
// Dialog units to pixels at the fixed base units 6 x 13: x * 6 / 4 and
// y * 13 / 8, each edge rounded on its own, so that adjacent controls share
// their edges exactly.

namespace curvata {

// value * num / den rounded half away from zero.
constexpr int MulDivRound(long long value, long long num, long long den) {
  const long long product = value * num;
  const long long half = den / 2;
  return static_cast<int>(product >= 0 ? (product + half) / den : -((-product + half) / den));
}

constexpr int DialogUnitsToX(int x) { return MulDivRound(x, 6, 4); }
constexpr int DialogUnitsToY(int y) { return MulDivRound(y, 13, 8); }

// A rectangle in client pixels: its top left and its size.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

constexpr PixelRect DialogUnitsToRect(int x, int y, int cx, int cy) {
  const int left = DialogUnitsToX(x);
  const int top = DialogUnitsToY(y);
  return PixelRect{left, top, DialogUnitsToX(x + cx) - left, DialogUnitsToY(y + cy) - top};
}

}  // namespace curvata
