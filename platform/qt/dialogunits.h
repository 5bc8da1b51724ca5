// SPDX-License-Identifier: MIT
#pragma once
// The dialog-unit rule of dialogunits.h as Qt rectangles.

#include "platform/dialogunits.h"

#include <QRect>

namespace curvata::qt {

inline QRect DialogUnitsToRect(int x, int y, int cx, int cy) {
  const PixelRect r = curvata::DialogUnitsToRect(x, y, cx, cy);
  return QRect(r.x, r.y, r.w, r.h);
}

}  // namespace curvata::qt
