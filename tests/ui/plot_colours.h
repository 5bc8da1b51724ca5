// SPDX-License-Identifier: MIT
#pragma once
// The plot's colours and rows as the window tests read them back from the
// kept pixels. The drawing itself is the main window's business.

#include "curves/tfunction.h"
#include "platform/testing.h"

#include <cstdint>

using curvata::testing::Rgb;

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGray{128, 128, 128};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// Row r (1 to 8) is drawn in (v, v, 0), v = 240 - 10 r.
constexpr Rgb Shade(int row) {
  const auto v = static_cast<std::uint8_t>(240 - 10 * row);
  return {v, v, 0};
}

// Client row of a sample value.
constexpr int Row(int value) { return PLOT_ZERO_Y - value; }
