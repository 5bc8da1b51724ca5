// SPDX-License-Identifier: MIT
#pragma once
// The widget of a window that keeps its client pixels at device resolution:
// drawing surfaces write into the image and mark what they touched, and
// paint events only copy that part to the screen, so uncovering never asks
// the program to paint. It tells its window of the first showing, of a
// restore from minimised, of a lost image (a new device pixel ratio) and of
// a close; the window decides the rest.

#include "platform/qt/raster.h"
#include "platform/wintypes.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace curvata::qt {

class SurfaceWidget : public QWidget {
 public:
  explicit SurfaceWidget(QWidget* parent);

  // RGB32 at the widget's device pixel ratio, (0, 0) at the client's top
  // left; client pixel x covers device columns Target().scale.Edge(x) up to
  // Target().scale.Edge(x + 1). Drawing goes through Target() only, so the image is
  // never shared while it is drawn on: copy() it to keep a picture of it.
  const QImage& Pixels() {
    if (size() != clientSize_) FitPixels();
    return pixels_;
  }
  const PixelTarget& Target() {
    if (size() != clientSize_) FitPixels();
    return target_;
  }
  // The device pixels in `device` have changed: they reach the screen with
  // the next update, and nothing else of the widget does.
  void Touched(const QRect& device) {
    // A redraw touches its first rectangle many times over: the update asked
    // for it covers all of them.
    if (device.left() >= pending_.left() && device.right() <= pending_.right() &&
        device.top() >= pending_.top() && device.bottom() <= pending_.bottom())
      return;
    Damage(device);
  }
  // Puts on screen now what the surfaces in `window` have drawn (a modal box
  // is about to open over them).
  static void FlushUpdates(QWidget* window);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Qt holds resize events back until a widget is shown; the pixels follow
  // the size at once. A new ratio loses them: the window is asked to paint.
  void FitPixels();
  void Damage(const QRect& device);
  QRect DeviceRectOf(const QRect& client) const;

  QImage pixels_;
  // Also holds the ratio the pixels are kept at.
  PixelTarget target_;
  QSize clientSize_;
  QRgb background_;
  // Drawn since the last paint, in client coordinates.
  QRegion damage_;
  // Device pixels inside damage_, for the quick test of most drawing calls.
  QRect pending_;
  bool shownOnce_ = false;
};

// The surface behind a handle; null when the handle names no such widget.
SurfaceWidget* SurfaceOf(HWND handle);

}  // namespace curvata::qt
