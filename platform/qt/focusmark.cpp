// SPDX-License-Identifier: MIT
// The focus mark of dialog controls and the contrast rule that picks its colour.
#include "platform/qt/focusmark.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace curvata::qt {
namespace {

// Wide enough to be seen as a mark, not a hairline: two pixels at ratio 1.
constexpr int kMarkWidth = 2;
// A little above 3:1, so that rounding in the style's gradients cannot eat it.
constexpr double kMinContrast = 3.5;

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusMarkColour(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  // Fusion outlines frames, buttons and check boxes in the window colour, darkened.
  const std::initializer_list<QColor> around = {window, palette.color(QPalette::Base),
                                                palette.color(QPalette::Button),
                                                window.darker(140)};
  const bool dark = Luminance(window) < 0.18;
  QColor mark = palette.color(QPalette::Highlight);
  for (int step = 0; step < 24; ++step) {
    if (std::all_of(around.begin(), around.end(),
                    [&](const QColor& c) { return ContrastRatio(mark, c) >= kMinContrast; }))
      return mark;
    mark = dark ? mark.lighter(115) : mark.darker(115);
  }
  return dark ? QColor(Qt::white) : QColor(Qt::black);
}

void PaintFocusMark(QWidget& widget) {
  if (!widget.hasFocus()) return;
  QPainter painter(&widget);
  const QColor colour = FocusMarkColour(widget.palette());
  const QRect r = widget.rect();
  const int w = std::min(kMarkWidth, r.width() / 2), h = std::min(kMarkWidth, r.height() / 2);
  painter.fillRect(QRect(r.left(), r.top(), r.width(), h), colour);
  painter.fillRect(QRect(r.left(), r.bottom() - h + 1, r.width(), h), colour);
  painter.fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
  painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
}

}  // namespace curvata::qt
