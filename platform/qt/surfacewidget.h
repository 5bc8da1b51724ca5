// SPDX-License-Identifier: MIT
#pragma once
// The widget of a window that keeps its client pixels: drawing surfaces write
// into the image, and paint events only copy it to the screen, so uncovering
// never asks the program to paint. It tells its window of the first showing,
// of a restore from minimised and of a close; the window decides the rest.

#include "platform/wintypes.h"

#include <QImage>
#include <QWidget>

namespace curvata::qt {

class SurfaceWidget : public QWidget {
 public:
  explicit SurfaceWidget(QWidget* parent);

  // RGB32, one pixel per client pixel, (0, 0) at the client's top left.
  QImage& Pixels();
  // Schedules one screen update for any number of changes to the pixels.
  void Touched();
  // Puts on screen now what the surfaces in `window` have drawn (a modal box
  // is about to open over them).
  static void FlushUpdates(QWidget* window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Qt holds resize events back until a widget is shown; the pixels follow
  // the size at once.
  void FitPixels();

  QImage pixels_;
  QRgb background_;
  bool updateScheduled_ = false;
  bool shownOnce_ = false;
};

// The surface behind a handle; null when the handle names no such widget.
SurfaceWidget* SurfaceOf(HWND handle);

}  // namespace curvata::qt
