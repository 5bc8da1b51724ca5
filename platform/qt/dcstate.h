// SPDX-License-Identifier: MIT
#pragma once
// What one drawing surface holds: the window's kept pixels (weakly: the
// window may go while the surface is open), its pen, brush and current point.

#include "platform/dc.h"
#include "platform/qt/surfacewidget.h"

#include <QPoint>
#include <QPointer>

struct TDC::State {
  HWND window = nullptr;
  QPointer<curvata::qt::SurfaceWidget> surface;
  QRgb pen = qRgb(0, 0, 0);
  QRgb brush = qRgb(255, 255, 255);
  QPoint current{0, 0};
};
