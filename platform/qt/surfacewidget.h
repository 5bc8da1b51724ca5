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
#include <QRect>
#include <QWidget>

#include <array>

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
    for (int i = 0; i < damageCount_; ++i) {
      const QRect& pending = pending_[i];
      if (device.left() >= pending.left() && device.right() <= pending.right() &&
          device.top() >= pending.top() && device.bottom() <= pending.bottom())
        return;
    }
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
  void ForgetDamage(int i);
  QRect DeviceRectOf(const QRect& client) const;

  QImage pixels_;
  // Also holds the ratio the pixels are kept at.
  PixelTarget target_;
  QSize clientSize_;
  QRgb background_;
  // Drawn since the last paint, in client coordinates: a few rectangles, each
  // already asked of Qt as an update, kept in place so that no drawing call
  // allocates. When they are all taken, the one that grows least takes in the
  // next drawing and doubles its size, so a long run of scattered drawings
  // asks for few updates; repainting more of the kept pixels than was drawn
  // is harmless.
  static constexpr int kDamageRects = 4;
  std::array<QRect, kDamageRects> damage_;
  // Device pixels Qt repaints for sure inside each of damage_, for the quick
  // test of most drawing calls.
  std::array<QRect, kDamageRects> pending_;
  int damageCount_ = 0;
  bool shownOnce_ = false;
};

// The surface behind a handle; null when the handle names no such widget.
SurfaceWidget* SurfaceOf(HWND handle);

}  // namespace curvata::qt
