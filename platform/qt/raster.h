// SPDX-License-Identifier: MIT
#pragma once
// Exact pixel operations on an RGB32 image at a device pixel ratio, clipped
// to it: GDI's rectangle and its integer lines, without antialiasing. No
// QPainter, so any number of surfaces may draw into one image at once. Each
// returns the device pixels it wrote, for the screen update; which part of
// the screen to update is left to the caller.

#include "platform/pixelscale.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace curvata::qt {

// Where the raster writes: an RGB32 image's rows and its device pixel ratio,
// fetched once and valid while the image is neither resized nor shared.
struct PixelTarget {
  QRgb* bits = nullptr;
  qsizetype stride = 0;  // in pixels
  long long width = 0;
  long long height = 0;
  PixelScale scale;
};

PixelTarget TargetOf(QImage& image, PixelScale scale);

// Client columns left..right-1 and rows top..bottom-1 (edges in any order),
// mapped to device edges: a ring as thick as a line in `pen`, the inside in
// `brush`.
QRect DrawRectangle(const PixelTarget& target, int left, int top, int right, int bottom, QRgb pen,
                    QRgb brush);
// Bresenham from `from` to `to` in client coordinates, leaving out `to`;
// nothing when they are equal. At ratio 1 exactly GDI's pixels. Elsewhere it
// covers the device pixels of the client pixels a ratio-1 line covers, along
// the major axis, one device pixel per step, Thickness() pixels across.
QRect DrawLine(const PixelTarget& target, QPoint from, QPoint to, QRgb pen);

}  // namespace curvata::qt
