// SPDX-License-Identifier: MIT
// TCheckBox: its state through the backend; the program's changes report nothing.
#include "platform/checkbox.h"

#include "platform/windowimpl.h"

TCheckBox::TCheckBox(TWindow* parent, int resourceId, std::nullptr_t, TModule* module)
    : TControl(parent, resourceId, module) {}

void TCheckBox::Toggle() { SetCheck(!IsChecked()); }

bool TCheckBox::IsChecked() const { return curvata::backend::GetCheck(GetHandle()); }

void TCheckBox::SetCheck(bool checked) { curvata::backend::SetCheck(GetHandle(), checked); }
