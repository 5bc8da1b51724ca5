// SPDX-License-Identifier: MIT
// The raster's target on a Qt image.
#include "platform/qt/raster.h"

namespace curvata::qt {

PixelTarget TargetOf(QImage& image, PixelScale scale) {
  // bits() detaches; every pixel after that is a plain store.
  return {reinterpret_cast<Rgb*>(image.bits()), image.bytesPerLine() / qsizetype{4},
          image.width(), image.height(), scale};
}

}  // namespace curvata::qt
