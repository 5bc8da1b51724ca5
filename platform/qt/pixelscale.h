// SPDX-License-Identifier: MIT
#pragma once
// Device pixels per client pixel as an exact fraction, and how client
// coordinates land on device pixels: edges round half up, lines are
// floor(ratio) device pixels thick. Knows nothing of images or widgets.

namespace curvata::qt {

class PixelScale {
 public:
  // The ratio itself, when no screen is known yet.
  PixelScale() = default;
  // The nearest fraction with a denominator up to kMaxDen (a screen's ratio
  // is such a fraction: 5/4, 3/2, 25/24 for 100 dpi).
  static PixelScale Of(double ratio);

  static constexpr long long kMaxNum = 1 << 14;
  static constexpr long long kMaxDen = 1 << 10;

  long long Num() const { return num_; }
  long long Den() const { return den_; }
  bool IsOne() const { return num_ == den_; }
  double Ratio() const { return static_cast<double>(num_) / static_cast<double>(den_); }
  // Every line is this many device pixels across; no logical pixel is
  // thinner, so a line never leaves the pixels of the client pixels it covers.
  int Thickness() const;
  // The device edge of client edge v: round(v * ratio), halves up.
  long long Edge(long long v) const;
  // The client edges around device edges: the smallest client rectangle
  // whose device pixels cover device [from, to).
  long long ClientFloor(long long device) const;
  long long ClientCeil(long long device) const;

  bool operator==(const PixelScale&) const = default;

 private:
  PixelScale(long long num, long long den) : num_(num), den_(den) {}

  long long num_ = 1;
  long long den_ = 1;
};

// Integer division rounding towards minus infinity.
constexpr long long FloorDiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace curvata::qt
