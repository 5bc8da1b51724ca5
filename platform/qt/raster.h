// SPDX-License-Identifier: MIT
#pragma once
// Exact pixel operations on an RGB32 image at a device pixel ratio, clipped
// to it: GDI's rectangle and its integer lines, without antialiasing. No
// QPainter, so any number of surfaces may draw into one image at once. Each
// returns the device pixels it wrote, for the screen update; which part of
// the screen to update is left to the caller.

#include "platform/qt/pixelscale.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace curvata::qt {

// Client columns left..right-1 and rows top..bottom-1 (edges in any order),
// mapped to device edges: a ring as thick as a line in `pen`, the inside in
// `brush`.
QRect DrawRectangle(QImage& image, PixelScale scale, int left, int top, int right, int bottom,
                    QRgb pen, QRgb brush);
// Bresenham from `from` to `to` in client coordinates, leaving out `to`;
// nothing when they are equal. At ratio 1 exactly GDI's pixels. Elsewhere it
// covers the device pixels of the client pixels a ratio-1 line covers, along
// the major axis, one device pixel per step, Thickness() pixels across.
QRect DrawLine(QImage& image, PixelScale scale, QPoint from, QPoint to, QRgb pen);

}  // namespace curvata::qt
