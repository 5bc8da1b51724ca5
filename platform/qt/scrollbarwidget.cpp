// SPDX-License-Identifier: MIT
// The scroll bar widget: the standard control's steps and reports.
#include "platform/qt/scrollbarwidget.h"

#include "platform/qt/focusmark.h"
#include "platform/wintypes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace curvata::qt {
namespace {

// Bars with a mouse action in progress.
std::vector<ScrollBarWidget*>& Active() {
  static std::vector<ScrollBarWidget*> bars;
  return bars;
}

void Forget(ScrollBarWidget* bar) {
  auto& bars = Active();
  bars.erase(std::remove(bars.begin(), bars.end(), bar), bars.end());
}

unsigned CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINELEFT;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINERIGHT;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGELEFT;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGERIGHT;
    case QAbstractSlider::SliderToMinimum: return SB_LEFT;
    case QAbstractSlider::SliderToMaximum: return SB_RIGHT;
    default: return SB_THUMBTRACK;
  }
}

}  // namespace

ScrollBarWidget::ScrollBarWidget(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
  // The standard control starts with an empty range.
  setRange(0, 0);
  setSingleStep(1);
  setPageStep(10);
  setContextMenuPolicy(Qt::NoContextMenu);
  // Qt announces an action before it sets the value; the report is queued by
  // its receiver, so the program reads the new position.
  connect(this, &QAbstractSlider::actionTriggered, this,
          [this](int action) { Report(CodeOf(action)); });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] { Report(SB_THUMBPOSITION); });
}

ScrollBarWidget::~ScrollBarWidget() { Forget(this); }

QRect ScrollBarWidget::PartRect(QStyle::SubControl part) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

void ScrollBarWidget::EndMouseActions() {
  const std::vector<ScrollBarWidget*> bars = Active();
  for (ScrollBarWidget* bar : bars) bar->EndMouseAction();
}

void ScrollBarWidget::SetPositionFromOutside(double value) {
  if (std::isnan(value)) return;
  // Clamped as a double first, so no value outside int reaches the cast.
  const double clamped = std::clamp(value, static_cast<double>(minimum()), static_cast<double>(maximum()));
  setValue(static_cast<int>(std::lround(clamped)));
  Report(SB_THUMBPOSITION);
  Report(SB_ENDSCROLL);
}

void ScrollBarWidget::StepFromOutside(SliderAction step) {
  triggerAction(step);
  Report(SB_ENDSCROLL);
}

void ScrollBarWidget::Report(unsigned code) {
  if (report) report(code);
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* event) {
  QScrollBar::mousePressEvent(event);
  if (mouseAction_) return;
  mouseAction_ = isSliderDown() || repeatAction() != SliderNoAction;
  if (mouseAction_) Active().push_back(this);
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);  // reports SB_THUMBPOSITION after a drag
  if (!mouseAction_ || (event->buttons() & (Qt::LeftButton | Qt::MiddleButton))) return;
  mouseAction_ = false;
  Forget(this);
  Report(SB_ENDSCROLL);
}

void ScrollBarWidget::EndMouseAction() {
  if (!mouseAction_) return;
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  mouseReleaseEvent(&release);
}

void ScrollBarWidget::keyPressEvent(QKeyEvent* event) {
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: action = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: action = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: event->ignore(); return;
  }
  triggerAction(action);
  Report(SB_ENDSCROLL);
}

void ScrollBarWidget::wheelEvent(QWheelEvent* event) {
  // One line per notch, away from the user towards the minimum.
  wheelRest_ += event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  for (int i = 0; i < std::abs(notches); ++i)
    triggerAction(notches > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
  if (notches != 0) Report(SB_ENDSCROLL);
  event->accept();
}

void ScrollBarWidget::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  PaintFocusMark(*this);
  // The thumb is framed too, so the mark also says where the value is.
  QPainter painter(this);
  painter.setPen(FocusMarkColour(palette()));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(PartRect(QStyle::SC_ScrollBarSlider).adjusted(1, 1, -2, -2));
}

}  // namespace curvata::qt
