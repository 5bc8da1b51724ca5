// SPDX-License-Identifier: MIT
// The main of every window test binary: one toolkit set-up for all its
// tests, headless unless the caller chose a display (test discovery runs
// this too, without one).
#include "platform/testing.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return curvata::testing::RunWindowTests(argc, argv, [] { return RUN_ALL_TESTS(); });
}
