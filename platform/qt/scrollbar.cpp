// SPDX-License-Identifier: MIT
// The Qt backend's scroll bars: range and thumb. Programmatic changes emit
// no action signals, so none of them reports.
#include "platform/qt/handles.h"
#include "platform/qt/native.h"

#include <QScrollBar>

namespace curvata::backend {
namespace {

QScrollBar* BarOf(HWND control) { return qobject_cast<QScrollBar*>(qt::WidgetOf(control)); }

}  // namespace

void GetScrollRange(HWND control, int& min, int& max) {
  const QScrollBar* bar = BarOf(control);
  min = bar ? bar->minimum() : 0;
  max = bar ? bar->maximum() : 0;
}

void SetScrollRange(HWND control, int min, int max) {
  if (QScrollBar* bar = BarOf(control)) bar->setRange(min, max);
}

int GetScrollPos(HWND control) {
  const QScrollBar* bar = BarOf(control);
  return bar ? bar->value() : 0;
}

void SetScrollPos(HWND control, int pos) {
  if (QScrollBar* bar = BarOf(control)) bar->setValue(pos);
}

}  // namespace curvata::backend
