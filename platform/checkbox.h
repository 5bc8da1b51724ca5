// SPDX-License-Identifier: MIT
#pragma once
// An auto check box of a dialog. Toggle changes it without a report to the
// parent; the user's click reports after the box has changed.

#include "platform/control.h"

#include <cstddef>

class TCheckBox : public TControl {
 public:
  // No group box is ever given: the layer has none, so the slot takes only null.
  TCheckBox(TWindow* parent, int resourceId, std::nullptr_t group = nullptr,
            TModule* module = nullptr);

  void Toggle();
  bool IsChecked() const;
  void SetCheck(bool checked);
};
