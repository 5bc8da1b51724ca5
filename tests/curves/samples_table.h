// SPDX-License-Identifier: MIT
// The shared samples table: ordinary formulas with their plotted samples and the
// numbers their scanner reads, written on Linux by curvata_make_samples into
// data/samples.txt and checked against that file on every platform, so a Windows
// build must plot exactly what Linux plots.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "curves/tfunction.h"

namespace samples_table {

// A scale bar's position as the window turns it into a scale: p / 10, rounded once to float.
inline float ScaleOf(int position) { return static_cast<float>(position * 0.1); }

// The bits of every number the scanner reads in text, in order.
inline std::vector<std::uint64_t> NumberBits(const char *text) {
  std::vector<std::uint64_t> bits;
  TokenString scan(text);
  for (scan.gettoken(); scan.type != TOKEN_END; scan.gettoken()) {
    if (scan.type != TOKEN_NUMBER) continue;
    std::uint64_t b = 0;
    static_assert(sizeof b == sizeof scan.val);
    std::memcpy(&b, &scan.val, sizeof b);
    bits.push_back(b);
  }
  return bits;
}

// A fresh record of text rebuilt at the two scale positions, as one row of the panel.
inline void Plot(TFunction &f, const std::string &text, int x_position, int y_position) {
  std::strncpy(f.function, text.c_str(), sizeof f.function - 1);
  f.function[sizeof f.function - 1] = '\0';
  f.x_scale = ScaleOf(x_position);
  f.y_scale = ScaleOf(y_position);
  f.Rebuild();
}

}  // namespace samples_table
