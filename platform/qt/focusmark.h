// SPDX-License-Identifier: MIT
#pragma once
// The focus mark every focusable control of a dialog shows while it has the
// keyboard: a band two pixels wide along the control's edge, painted over
// the style's own drawing, so that an unfocused control looks as the style
// draws it. Its colour stands out at least 3:1 (WCAG's contrast ratio)
// against the colours the style draws a control and its dialog in.

#include <QColor>

class QPalette;
class QWidget;

namespace curvata::qt {

// WCAG 2's contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// The palette's highlight, darkened (lightened on a dark palette) until it
// has that contrast against the window, base, button and outline colours.
QColor FocusMarkColour(const QPalette& palette);
// Paints the mark on `widget` if it has the focus; call at the end of its
// paint handler.
void PaintFocusMark(QWidget& widget);

}  // namespace curvata::qt
