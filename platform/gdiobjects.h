// SPDX-License-Identifier: MIT
#pragma once
// Pens and brushes. A surface copies what it needs when one is selected, so
// either may be destroyed while still selected.

#include "platform/color.h"
#include "platform/wintypes.h"

class TPen {
 public:
  explicit TPen(TColor color, int width = 1, int style = PS_SOLID)
      : color_(color), width_(width), style_(style) {}

  TColor GetColor() const { return color_; }
  int GetWidth() const { return width_; }
  int GetStyle() const { return style_; }

 private:
  TColor color_;
  int width_;
  int style_;
};

class TBrush {
 public:
  explicit TBrush(TColor color) : color_(color) {}

  TColor GetColor() const { return color_; }

 private:
  TColor color_;
};
