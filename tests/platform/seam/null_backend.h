// SPDX-License-Identifier: MIT
#pragma once
// A backend with no toolkit at all, for the test of the layer's shared part:
// windows are numbers, controls keep their state in plain fields, and every
// drawing call is recorded.

#include "platform/wintypes.h"

#include <map>
#include <string>
#include <vector>

namespace nullbackend {

struct Control {
  bool checkBox = false;
  bool checked = false;
  std::string text;
  int min = 0, max = 0, pos = 0;
  unsigned textLimit = 0;
};

struct Drawn {
  std::string what;  // "rect" or "line"
  int a, b, c, d;
  COLORREF pen, brush;
};

struct World {
  std::map<HWND, Control> controls;
  std::vector<Drawn> drawn;
  std::vector<std::string> calls;  // "create Title", "destroy", "adopt", "paint"
  int loopStatus = 0;
};

World& TheWorld();

}  // namespace nullbackend
