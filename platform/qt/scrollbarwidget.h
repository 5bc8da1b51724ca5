// SPDX-License-Identifier: MIT
#pragma once
// A scroll bar control: it moves its own thumb on every user action (line 1,
// page 10) and reports the action's scroll code, then ends each action with
// SB_ENDSCROLL, as the standard control does. Keys follow the standard
// control, not Qt: Up/Left and PgUp go towards the minimum. While it has
// the focus it shows a focus mark, as the other controls do.

#include <QScrollBar>
#include <QStyle>

#include <functional>

namespace curvata::qt {

class ScrollBarWidget : public QScrollBar {
 public:
  ScrollBarWidget(Qt::Orientation orientation, QWidget* parent);
  ~ScrollBarWidget() override;

  // Called with a scroll code; set by whoever wires the control.
  std::function<void(unsigned code)> report;

  // Where a part (arrow, groove, thumb) lies, in the bar's coordinates.
  QRect PartRect(QStyle::SubControl part) const;

  // Assistive technology's ways of moving the bar, each one whole action
  // as the user's would be: a value set lands the thumb where a drag ending
  // there would (the nearest position in the range; a NaN moves nothing) and
  // reports SB_THUMBPOSITION; a step reports its line or page code; both
  // then end with SB_ENDSCROLL.
  void SetPositionFromOutside(double value);
  void StepFromOutside(SliderAction step);

  // A modal box is opening: the window system would end any mouse action
  // on a bar now (its release would never arrive).
  static void EndMouseActions();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Report(unsigned code);
  void EndMouseAction();

  bool mouseAction_ = false;
  int wheelRest_ = 0;
};

}  // namespace curvata::qt
