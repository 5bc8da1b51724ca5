// SPDX-License-Identifier: MIT
// The eight rows the window benchmarks plot, typed into the real window as a
// user would: one formula a row, then Enter in row 1. Header-only, on the
// test helpers the benchmarks already use.
#pragma once

#include "curves/tfunction.h"
#include "platform/testing.h"
#include "resources/resource_ids.h"

namespace curvata::bench {

inline constexpr const char* kFormulas[CURVE_COUNT] = {
    "SIN(X/10)*40", "COS(X/20)*60", "X/4-60",       "QUAD(X/20)*30",
    "TG(X/50)*10",  "LN(X+1)*10",   "SQR(X/50)-40", "ABS(X-300)/4-40"};

// Types kFormulas into the rows of the shown `dialog` and plots them.
inline void TypeEightRows(HWND dialog) {
  namespace ct = curvata::testing;
  for (int i = 0; i < CURVE_COUNT; ++i) {
    ct::Focus(ct::DlgItem(dialog, ID_FUNC_EDIT_FIRST + i));
    ct::TypeText(kFormulas[i]);
  }
  ct::Focus(ct::DlgItem(dialog, ID_FUNC_EDIT_FIRST));
  ct::PressKey(ct::Key::Return);
  ct::ProcessEvents();
}

}  // namespace curvata::bench
