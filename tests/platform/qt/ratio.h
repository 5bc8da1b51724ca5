// SPDX-License-Identifier: MIT
#pragma once
// What the Qt-only look tests share: the device pixel ratio CTest asked for,
// and WCAG 2's contrast ratio, computed here from its definition.

#include <QColor>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace looks {

// QT_SCALE_FACTOR as CTest sets it; 1 when run by hand without it.
inline double RequestedRatio() {
  bool ok = false;
  const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? ratio : 1.0;
}

// A run that silently fell back to ratio 1 would prove nothing.
inline void ExpectRequestedRatio(const QWidget& widget) {
  ASSERT_DOUBLE_EQ(widget.devicePixelRatioF(), RequestedRatio());
}

inline double RelativeLuminance(QRgb rgb) {
  auto linear = [](int c8) {
    const double c = c8 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

inline double Contrast(QRgb a, QRgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace looks
