// SPDX-License-Identifier: MIT
#include "platform/control.h"

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module) {
  Attr.Id = resourceId;
}

TControl::~TControl() = default;
