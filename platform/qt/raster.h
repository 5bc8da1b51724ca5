// SPDX-License-Identifier: MIT
#pragma once
// The raster (platform/raster.h) on Qt's images: an RGB32 image's rows as its
// target, and what it wrote as a QRect.

#include "platform/pixelscale.h"
#include "platform/raster.h"

#include <QImage>
#include <QRect>

namespace curvata::qt {

// RGB32 pixels are the raster's Rgb bit for bit.
static_assert(sizeof(QRgb) == sizeof(Rgb));

// Fetched once; valid while the image is neither resized nor shared.
PixelTarget TargetOf(QImage& image, PixelScale scale);

inline QRect QRectOf(const DeviceRect& device) {
  if (device.Empty()) return {};
  return QRect(QPoint(device.left, device.top), QPoint(device.right - 1, device.bottom - 1));
}

}  // namespace curvata::qt
