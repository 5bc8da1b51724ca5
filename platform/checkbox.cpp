// SPDX-License-Identifier: MIT
#include "platform/checkbox.h"

#include "platform/qt/windowimpl.h"

#include <QAbstractButton>

using curvata::qt::WidgetAs;

// setChecked emits no clicked signal, so the program's changes report nothing.
TCheckBox::TCheckBox(TWindow* parent, int resourceId, std::nullptr_t, TModule* module)
    : TControl(parent, resourceId, module) {}

void TCheckBox::Toggle() { SetCheck(!IsChecked()); }

bool TCheckBox::IsChecked() const {
  const QAbstractButton* button = WidgetAs<QAbstractButton>(*this);
  return button && button->isChecked();
}

void TCheckBox::SetCheck(bool checked) {
  if (QAbstractButton* button = WidgetAs<QAbstractButton>(*this)) button->setChecked(checked);
}
