// SPDX-License-Identifier: MIT
#include "platform/checkbox.h"

#include "platform/qt/windowimpl.h"

#include <QAbstractButton>

namespace {

QAbstractButton* ButtonOf(const TWindow& window) {
  return qobject_cast<QAbstractButton*>(window.GetImpl().widget.data());
}

}  // namespace

// setChecked emits no clicked signal, so the program's changes report nothing.
TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox*, TModule* module)
    : TControl(parent, resourceId, module) {}

void TCheckBox::Toggle() { SetCheck(!IsChecked()); }

bool TCheckBox::IsChecked() const {
  const QAbstractButton* button = ButtonOf(*this);
  return button && button->isChecked();
}

void TCheckBox::SetCheck(bool checked) {
  if (QAbstractButton* button = ButtonOf(*this)) button->setChecked(checked);
}
