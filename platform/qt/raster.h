// SPDX-License-Identifier: MIT
#pragma once
// Exact pixel operations on an RGB32 image, clipped to it: GDI's rectangle
// and its integer lines, without antialiasing. No QPainter, so any number of
// surfaces may draw into one image at once.

#include <QImage>
#include <QPoint>

namespace curvata::qt {

// Columns left..right-1 and rows top..bottom-1 (edges in any order): the
// outermost ring in `pen`, the inside in `brush`.
void DrawRectangle(QImage& image, int left, int top, int right, int bottom, QRgb pen, QRgb brush);
// Bresenham from `from` to `to`, leaving out `to`; nothing when they are equal.
void DrawLine(QImage& image, QPoint from, QPoint to, QRgb pen);

}  // namespace curvata::qt
