// SPDX-License-Identifier: MIT
#pragma once
// A single-line edit box of a dialog: its text read back one byte per
// character (Latin-1), its limit given at construction. What the user may
// type is the widget's business.

#include "platform/control.h"

class TEdit : public TControl {
 public:
  // textLimit 0 gives the window system's default limit of 30,000 characters.
  TEdit(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);

  unsigned GetTextLimit() const { return textLimit_; }
  // Characters in the given line; a single-line box has only line 0.
  int GetLineLength(int lineNumber) const;
  // Copies characters startPos to endPos - 1 into str and ends them with a null.
  void GetSubText(char* str, int startPos, int endPos) const;
  void SetText(const char* text);

 private:
  unsigned textLimit_;
};
