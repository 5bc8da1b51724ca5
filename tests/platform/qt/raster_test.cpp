// SPDX-License-Identifier: MIT
// Tests of the Qt backend: the raster on QImage at device pixel ratios no
// test run sets as the screen's: each line stays on the device pixels of the client pixels it covers, one device
// step per pixel along the way and Thickness() across, and a 45-degree
// polyline of single steps is one straight staircase in every phase.

#include "platform/pixelscale.h"
#include "platform/qt/raster.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using curvata::PixelScale;
using curvata::qt::TargetOf;

// Lets the tests pass QPoint, whose arithmetic they use. The call is qualified because the braced
// points would also fit this overload.
void DrawLine(const curvata::PixelTarget& target, QPoint from, QPoint to, QRgb pen) {
  curvata::DrawLine(target, {from.x(), from.y()}, {to.x(), to.y()}, pen);
}

// qRgb sets alpha to 255, as pixel() returns it for Format_RGB32, so whole values can be compared.
constexpr QRgb kPen = qRgb(255, 0, 0);
const double kRatios[] = {1.2, 1.25, 4.0 / 3.0, 1.5, 1.75, 2.0, 2.5, 3.0, 100.0 / 96.0};

QImage Blank(const PixelScale& scale, int clientSize) {
  const int side = static_cast<int>(scale.Edge(clientSize));
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 0));
  return image;
}

TEST(Raster, LinesCoverTheirClientPixelsAtEveryRatio) {
  std::mt19937 random(7);
  // Coordinates end at 40 in an image of 48 client pixels, so paint past the right or lower end
  // shows up instead of being clipped.
  std::uniform_int_distribution<int> coordinate(0, 40);
  for (double ratio : kRatios) {
    SCOPED_TRACE(ratio);
    const PixelScale scale = PixelScale::Of(ratio);
    for (int n = 0; n < 300; ++n) {
      const QPoint from(coordinate(random), coordinate(random));
      const QPoint to(coordinate(random), coordinate(random));
      if (from == to) continue;
      QImage image = Blank(scale, 48);
      DrawLine(TargetOf(image, scale), from, to, kPen);
      // A tie counts as x-major: (0, 0) to (5, 5) is measured column by column.
      const bool xMajor = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
      const int m0 = xMajor ? from.x() : from.y(), m1 = xMajor ? to.x() : to.y();
      const int w0 = xMajor ? from.y() : from.x(), w1 = xMajor ? to.y() : to.x();
      // The client pixels of the ratio-1 line: m0 up to m1, m1 left out.
      const long long begin = scale.Edge(m1 > m0 ? m0 : m1 + 1);
      // The end is exclusive in both directions. From 3 to 7 the line covers client pixels 3 to 6,
      // so the range is Edge(3) to Edge(7); from 7 to 3 it covers 7 down to 4, so Edge(4) to
      // Edge(8).
      const long long end = scale.Edge(m1 > m0 ? m1 : m0 + 1);
      const long long low = scale.Edge(std::min(w0, w1)), high = scale.Edge(std::max(w0, w1) + 1);
      std::map<int, int> across;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          if (image.pixel(x, y) != kPen) continue;
          const int major = xMajor ? x : y, minor = xMajor ? y : x;
          ASSERT_TRUE(major >= begin && major < end && minor >= low && minor < high)
              << "(" << from.x() << ", " << from.y() << ") to (" << to.x() << ", " << to.y()
              << "): device pixel (" << x << ", " << y << ")";
          ++across[major];
        }
      // The keys all lie in [begin, end), so this many of them means that no device step was left
      // without a pixel.
      ASSERT_EQ(static_cast<long long>(across.size()), end - begin) << "one set per device step";
      for (const auto& [major, count] : across) ASSERT_EQ(count, scale.Thickness());
    }
  }
}

TEST(Raster, DiagonalPolylineIsOneStaircaseInEveryPhase) {
  for (double ratio : kRatios) {
    const PixelScale scale = PixelScale::Of(ratio);
    for (int phase = 0; phase < 16; ++phase)
      for (const QPoint direction : {QPoint(1, 1), QPoint(1, -1), QPoint(-1, 1), QPoint(-1, -1)}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", phase " << phase
                                        << ", direction (" << direction.x() << ", "
                                        << direction.y() << ")");
        QImage image = Blank(scale, 48);
        // The 16 phases pair four x starts with four y starts; phase 6 starts at (18, 17). Twelve
        // steps either way stay within 4 to 31, inside the image.
        QPoint at(16 + phase % 4, 16 + phase / 4);
        for (int i = 0; i < 12; ++i) {
          // Each line leaves out its end point, which the next one draws as its start.
          DrawLine(TargetOf(image, scale), at, at + direction, kPen);
          at += direction;
        }
        std::map<int, std::vector<int>> columns;
        // Going down the rows in the outer loop leaves each column's list sorted, which front()
        // and back() below rely on.
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kPen) columns[x].push_back(y);
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(columns.rbegin()->first - columns.begin()->first + 1,
                  static_cast<int>(columns.size()))
            << "no gap between device columns";
        // Rows are never negative, so -1 marks the first column, which has no neighbour to compare
        // with.
        int previous = -1;
        for (const auto& [x, ys] : columns) {
          ASSERT_EQ(static_cast<int>(ys.size()), scale.Thickness()) << "device column " << x;
          // The rows are distinct, so a span equal to their count means the column has no hole.
          EXPECT_EQ(ys.back() - ys.front() + 1, scale.Thickness()) << "device column " << x;
          if (previous >= 0) {
            // The top row must move by exactly one per column: 0 would be a flat step, 2 a jump.
            EXPECT_EQ(std::abs(ys.front() - previous), 1) << "device column " << x;
          }
          previous = ys.front();
        }
      }
  }
}

}  // namespace
