// SPDX-License-Identifier: MIT
#include "platform/scrollbar.h"

#include "platform/qt/windowimpl.h"

#include <QScrollBar>

#include <algorithm>

using curvata::qt::WidgetAs;

// Programmatic changes emit no action signals, so none of them reports.
TScrollBar::TScrollBar(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

void TScrollBar::SetRange(int min, int max) {
  if (QScrollBar* bar = WidgetAs<QScrollBar>(*this)) bar->setRange(min, max);
}

void TScrollBar::GetRange(int& min, int& max) const {
  const QScrollBar* bar = WidgetAs<QScrollBar>(*this);
  min = bar ? bar->minimum() : 0;
  max = bar ? bar->maximum() : 0;
}

int TScrollBar::GetPosition() const {
  const QScrollBar* bar = WidgetAs<QScrollBar>(*this);
  return bar ? bar->value() : 0;
}

void TScrollBar::SetPosition(int thumbPos) {
  if (QScrollBar* bar = WidgetAs<QScrollBar>(*this)) bar->setValue(thumbPos);
}

int TScrollBar::DeltaPos(int delta) {
  QScrollBar* bar = WidgetAs<QScrollBar>(*this);
  if (!bar) return 0;
  const long long wanted = static_cast<long long>(bar->value()) + delta;
  bar->setValue(static_cast<int>(std::clamp<long long>(wanted, bar->minimum(), bar->maximum())));
  return bar->value();
}

void TScrollBar::SBThumbPosition(int thumbPos) { SetPosition(thumbPos); }
