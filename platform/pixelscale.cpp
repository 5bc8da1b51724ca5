// SPDX-License-Identifier: MIT
// The pixel-scale rule: a device pixel ratio as an exact fraction.
#include "platform/pixelscale.h"

#include <cmath>

namespace curvata {

PixelScale PixelScale::Of(double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0.0) return {};
  ratio = std::fmin(ratio, static_cast<double>(kMaxNum / kMaxDen));
  // Continued fraction: the last convergent within the denominator bound.
  long long num = 1, den = 0, prevNum = 0, prevDen = 1;
  double rest = ratio;
  for (int i = 0; i < 32; ++i) {
    const double whole = std::floor(rest);
    const auto a = static_cast<long long>(whole);
    const long long nextNum = a * num + prevNum;
    const long long nextDen = a * den + prevDen;
    if (nextDen > kMaxDen || nextNum > kMaxNum) break;
    prevNum = num;
    prevDen = den;
    num = nextNum;
    den = nextDen;
    const double frac = rest - whole;
    if (frac < 1e-9 || std::fabs(static_cast<double>(num) / static_cast<double>(den) - ratio) < 1e-12)
      break;
    rest = 1.0 / frac;
  }
  if (den == 0 || num == 0) return {};
  return PixelScale(num, den);
}

}  // namespace curvata
