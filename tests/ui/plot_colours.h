// SPDX-License-Identifier: MIT
#pragma once
// The plot's colours and rows as the window tests read them back from the
// kept pixels. The drawing itself is the main window's business.

#include "curves/tfunction.h"

#include <QRgb>

inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kGray = qRgb(128, 128, 128);
inline constexpr QRgb kCyan = qRgb(0, 255, 255);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);

// Row r (1 to 8) is drawn in (v, v, 0), v = 240 - 10 r.
constexpr QRgb Shade(int row) { return qRgb(240 - 10 * row, 240 - 10 * row, 0); }

// Client row of a sample value.
constexpr int Row(int value) { return PLOT_ZERO_Y - value; }
