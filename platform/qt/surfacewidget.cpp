// SPDX-License-Identifier: MIT
#include "platform/qt/surfacewidget.h"

#include "platform/qt/handles.h"
#include "platform/qt/windowimpl.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWindowStateChangeEvent>

namespace curvata::qt {

SurfaceWidget::SurfaceWidget(QWidget* parent)
    : QWidget(parent), background_(palette().color(QPalette::Window).rgb()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::Touched() {
  if (updateScheduled_) return;
  updateScheduled_ = true;
  update();
}

void SurfaceWidget::FlushUpdates(QWidget* window) {
  if (!window || !window->isVisible()) return;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets)
    if (auto* surface = dynamic_cast<SurfaceWidget*>(widget); surface && surface->updateScheduled_)
      surface->repaint();
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  updateScheduled_ = false;
  FitPixels();
  QPainter painter(this);
  // Nearest-neighbour at any device pixel ratio: each pixel a crisp block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), pixels_, area);
}

QImage& SurfaceWidget::Pixels() {
  FitPixels();
  return pixels_;
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Pixels nobody asked for yet are made at the size they are first needed.
  if (!pixels_.isNull()) FitPixels();
}

void SurfaceWidget::FitPixels() {
  if (!pixels_.isNull() && pixels_.size() == size()) return;
  QImage grown(size(), QImage::Format_RGB32);
  grown.fill(background_);
  if (!pixels_.isNull()) {
    QPainter copy(&grown);
    copy.drawImage(0, 0, pixels_);
  }
  pixels_ = grown;
}

void SurfaceWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt paints a newly shown widget anyway; an update asked while hidden is lost.
  updateScheduled_ = false;
  if (shownOnce_) return;
  shownOnce_ = true;
  if (TWindow* window = WindowOf(HandleOf(this))) window->GetImpl().RequestPaint();
}

void SurfaceWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  const bool restored =
      (change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized);
  if (!restored) return;
  if (TWindow* window = WindowOf(HandleOf(this))) window->GetImpl().RequestPaintTree();
}

void SurfaceWidget::closeEvent(QCloseEvent* event) {
  const HWND handle = HandleOf(this);
  TWindow* window = WindowOf(handle);
  if (!window) return event->accept();
  // The window closes itself (it hides the widget and deletes it later), or
  // an override of CloseWindow keeps it open.
  window->CloseWindow(0);
  if (WindowOf(handle)) event->ignore();
  else event->accept();
}

SurfaceWidget* SurfaceOf(HWND handle) { return dynamic_cast<SurfaceWidget*>(WidgetOf(handle)); }

}  // namespace curvata::qt
