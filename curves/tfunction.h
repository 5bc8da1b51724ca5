// SPDX-License-Identifier: MIT
#pragma once

#include "engine/wingraph.h"

// The plot's geometry in samples: one sample per pixel column, heights kept inside the frame.
constexpr int SAMPLE_COUNT = 614;
constexpr int SAMPLE_MIN = -82;
constexpr int SAMPLE_MAX = 83;
constexpr int PLOT_ZERO_Y = 93;  // client row of height 0
constexpr int CURVE_COUNT = 8;

// Samples one formula row into clamped plot heights and keeps its last outcome.
// Knows nothing of windows: the window layer writes the text, scales and flag and draws.
class TFunction {
 public:
  char error_msg[ERROR_SIZE] = {};
  int status = 0;
  int empty = 1;
  int data[SAMPLE_COUNT] = {};
  int on = 1;
  float x_scale = 1.0f;
  float y_scale = 1.0f;
  char function[TEXT_SIZE] = {};

  TFunction() = default;
  void Rebuild();
  // One scaled, unclamped sample of the current text at arg, for tests and
  // benchmarks: the text is probed now (status follows it), but the blank
  // flag is the last Rebuild's.
  int Get(float arg);
};
