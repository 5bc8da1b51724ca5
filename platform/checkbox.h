// SPDX-License-Identifier: MIT
#pragma once
// An auto check box of a dialog. Toggle changes it without a report to the
// parent; the user's click reports after the box has changed.

#include "platform/control.h"

class TGroupBox;

class TCheckBox : public TControl {
 public:
  TCheckBox(TWindow* parent, int resourceId, TGroupBox* group = nullptr,
            TModule* module = nullptr);

  void Toggle();
  bool IsChecked() const;
  void SetCheck(bool checked);
};
