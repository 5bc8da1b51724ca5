// SPDX-License-Identifier: MIT
// The main of every window test binary: one Qt application for all its tests,
// on the offscreen platform unless the caller chose another (test discovery
// runs this too, without a display).
#include "platform/testing.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  curvata::testing::PreferOffscreen();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
