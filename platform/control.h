// SPDX-License-Identifier: MIT
#pragma once
// The object side of one template control, bound to it by id when the parent
// dialog is created. Acting on a control before that does nothing.

#include "platform/window.h"

class TControl : public TWindow {
 public:
  TControl(TWindow* parent, int resourceId, TModule* module = nullptr);
  ~TControl() override;

  int GetId() const { return Attr.Id; }

 protected:
  bool MadeByTemplate() const override { return true; }
};
