// SPDX-License-Identifier: MIT
#pragma once
// A scroll bar of a dialog; its orientation is the template's. Line step 1,
// page step 10. None of the operations below reports to the parent; only the
// user's actions do.

#include "platform/control.h"

class TScrollBar : public TControl {
 public:
  TScrollBar(TWindow* parent, int resourceId, TModule* module = nullptr);

  void SetRange(int min, int max);
  int GetPosition() const;
  void SetPosition(int thumbPos);
  // Moves the thumb by delta within the range; returns the new position.
  int DeltaPos(int delta);
  // Puts the thumb at the position, as the end of a thumb drag does.
  void SBThumbPosition(int thumbPos);
};
