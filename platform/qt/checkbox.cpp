// SPDX-License-Identifier: MIT
// The Qt backend's check boxes. setChecked emits no clicked signal, so the
// program's changes report nothing.
#include "platform/qt/handles.h"
#include "platform/qt/native.h"

#include <QAbstractButton>

namespace curvata::backend {
namespace {

QAbstractButton* CheckableOf(HWND control) {
  auto* button = qobject_cast<QAbstractButton*>(qt::WidgetOf(control));
  return button && button->isCheckable() ? button : nullptr;
}

}  // namespace

bool IsCheckBox(HWND control) { return CheckableOf(control) != nullptr; }

bool GetCheck(HWND control) {
  const QAbstractButton* button = CheckableOf(control);
  return button && button->isChecked();
}

void SetCheck(HWND control, bool checked) {
  if (QAbstractButton* button = CheckableOf(control)) button->setChecked(checked);
}

}  // namespace curvata::backend
