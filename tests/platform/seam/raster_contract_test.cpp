// SPDX-License-Identifier: MIT
// The raster's contracts on plain pixel rows, with no toolkit: at ratio 1 a
// line is exactly raster.h's closed form (written again here, on its own),
// a tie goes the same way in both directions, at other ratios a line keeps
// to the device pixels of its client pixels along and of its rows across, and
// what each call returns holds every pixel it wrote.
#include "platform/pixelscale.h"
#include "platform/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using curvata::DeviceRect;
using curvata::PixelScale;
using curvata::Point;
using curvata::Rgb;
using curvata::RgbOf;

using Pixel = std::pair<long long, long long>;  // (x, y)
using PixelSet = std::set<Pixel>;

constexpr Rgb kBackground = RgbOf(0, 0, 0);
constexpr Rgb kPen = RgbOf(255, 0, 0);
constexpr Rgb kBrush = RgbOf(0, 0, 255);
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
// A screen's ratios; below 1 (a client pixel smaller than a device pixel)
// only the rectangles' contract is asked.
const double kRatios[] = {100.0 / 96.0, 1.2, 1.25, 4.0 / 3.0, 1.5, 1.75, 2.0, 2.5, 3.0};

// Rows of pixels as a backend hands them to the raster, with a few pixels
// of padding after each row that nothing may write.
struct Canvas {
  static constexpr long long kPadding = 3;

  Canvas(PixelScale scale, long long width, long long height)
      : width(width), height(height), pixels((width + kPadding) * height, kBackground) {
    target = {pixels.data(), static_cast<std::ptrdiff_t>(width + kPadding), width, height, scale};
  }

  Rgb At(long long x, long long y) const { return pixels[y * (width + kPadding) + x]; }
  PixelSet Drawn(Rgb colour) const {
    PixelSet drawn;
    for (long long y = 0; y < height; ++y)
      for (long long x = 0; x < width; ++x)
        if (At(x, y) == colour) drawn.insert({x, y});
    return drawn;
  }
  // Every pixel, padding included, that differs from `before`.
  std::vector<Pixel> ChangedSince(const std::vector<Rgb>& before) const {
    std::vector<Pixel> changed;
    const long long stride = width + kPadding;
    for (long long i = 0; i < static_cast<long long>(pixels.size()); ++i)
      if (pixels[i] != before[i]) changed.push_back({i % stride, i / stride});
    return changed;
  }

  long long width, height;
  std::vector<Rgb> pixels;
  curvata::PixelTarget target;
};

// ceil(a / b) for b > 0.
__int128 CeilDiv(__int128 a, __int128 b) { return a / b + (a % b != 0 && a > 0 ? 1 : 0); }

// The ratio-1 line from raster.h's closed form: step t of |D| is the pixel at
// m0 + t sign(D) along and w0 + ceil(d t / |D| - 1/2) across. Only the steps
// that lie along the canvas are walked, so far-off end points cost nothing.
PixelSet ReferenceLine(Point from, Point to, long long width, long long height) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  if (dx == 0 && dy == 0) return {};
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  const long long m0 = xMajor ? from.x : from.y, w0 = xMajor ? from.y : from.x;
  const long long span = std::llabs(major), sign = major > 0 ? 1 : -1;
  const long long extent = xMajor ? width : height;
  // 0 <= m0 + sign t < extent.
  const long long tLow = std::max(0LL, sign > 0 ? -m0 : m0 - (extent - 1));
  const long long tHigh = std::min(span - 1, sign > 0 ? extent - 1 - m0 : m0);
  PixelSet line;
  for (long long t = tLow; t <= tHigh; ++t) {
    const long long along = m0 + sign * t;
    const long long across = w0 + static_cast<long long>(CeilDiv(
                                      __int128{2} * minor * t - span, __int128{2} * span));
    const Pixel pixel = xMajor ? Pixel{along, across} : Pixel{across, along};
    if (pixel.first >= 0 && pixel.first < width && pixel.second >= 0 && pixel.second < height)
      line.insert(pixel);
  }
  return line;
}

// A stream, not operator+: GCC 12 at -O3 sees a false overlap (-Wrestrict).
std::string Describe(Point from, Point to) {
  std::ostringstream text;
  text << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
  return text.str();
}

// Lines near a 48 x 40 canvas, from near it to far off, crossing it from far
// away on both sides, and far off altogether; then the extremes of int.
std::vector<std::pair<Point, Point>> RandomLines(int count) {
  std::mt19937 random(20240515);
  std::uniform_int_distribution<int> kind(0, 3), near(-8, 56), far(kMin, kMax), inside(0, 39),
      slope(-9, 9), reach(1000000, 200000000);
  std::vector<std::pair<Point, Point>> lines;
  for (int n = 0; n < count; ++n) {
    switch (kind(random)) {
      case 0:
        lines.push_back({{near(random), near(random)}, {near(random), near(random)}});
        break;
      case 1:
        lines.push_back({{near(random), near(random)}, {far(random), far(random)}});
        break;
      case 2: {
        // Through a pixel of the canvas, both ends about 10^9 away.
        const Point through{inside(random), inside(random)};
        int a = slope(random), b = slope(random);
        if (a == 0 && b == 0) a = 1;
        const int k0 = reach(random), k1 = reach(random);
        lines.push_back({{through.x + k0 * a, through.y + k0 * b},
                         {through.x - k1 * a, through.y - k1 * b}});
        break;
      }
      default:
        lines.push_back({{far(random), far(random)}, {far(random), far(random)}});
    }
  }
  for (const auto& line : std::vector<std::pair<Point, Point>>{
           {{kMin, kMin}, {kMax, kMax}}, {{kMax, kMax}, {kMin, kMin}},
           {{kMin, 20}, {kMax, 21}},     {{kMax, 21}, {kMin, 20}},
           {{20, kMax}, {21, kMin}},     {{21, kMin}, {20, kMax}},
           {{kMin, kMax}, {kMax, kMin}}, {{5, 5}, {kMin, 6}}})
    lines.push_back(line);
  return lines;
}

TEST(RasterContract, RatioOneLineIsTheClosedForm) {
  for (const auto& [from, to] : RandomLines(6000)) {
    Canvas canvas(PixelScale(), 48, 40);
    curvata::DrawLine(canvas.target, from, to, kPen);
    ASSERT_EQ(canvas.Drawn(kPen), ReferenceLine(from, to, 48, 40)) << Describe(from, to);
    const std::vector<Rgb> blank(canvas.pixels.size(), kBackground);
    ASSERT_EQ(canvas.ChangedSince(blank).size(), canvas.Drawn(kPen).size())
        << Describe(from, to) << ": a pixel outside the rows";
  }
}

// Wine's GDI draws these, and Windows' by its tests: an exact half goes to
// the smaller coordinate, so B to A covers A to B's pixels with B for A.
struct TieCase {
  const char* name;
  Point a, b;
  PixelSet aToB;
};

const TieCase kTies[] = {
    {"shallow, down the rows", {2, 2}, {6, 3}, {{2, 2}, {3, 2}, {4, 2}, {5, 3}}},
    {"shallow, up the rows", {2, 3}, {6, 2}, {{2, 3}, {3, 3}, {4, 2}, {5, 2}}},
    {"steep, to the right", {2, 2}, {3, 6}, {{2, 2}, {2, 3}, {2, 4}, {3, 5}}},
    {"steep, to the left", {3, 2}, {2, 6}, {{3, 2}, {3, 3}, {2, 4}, {2, 5}}},
    {"three ties", {2, 2}, {8, 5}, {{2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}}},
};

TEST(RasterContract, TiesGoToTheSmallerCoordinateBothWays) {
  for (const TieCase& c : kTies) {
    SCOPED_TRACE(c.name);
    Canvas forward(PixelScale(), 12, 12), backward(PixelScale(), 12, 12);
    curvata::DrawLine(forward.target, c.a, c.b, kPen);
    curvata::DrawLine(backward.target, c.b, c.a, kPen);
    EXPECT_EQ(forward.Drawn(kPen), c.aToB) << "A to B";
    PixelSet bToA = c.aToB;
    bToA.erase({c.a.x, c.a.y});
    bToA.insert({c.b.x, c.b.y});
    EXPECT_EQ(backward.Drawn(kPen), bToA) << "B to A";
  }
}

// Along the major axis the device pixels of the ratio-1 line's client
// pixels, one device step each, Thickness() contiguous pixels across, within
// the device pixels of the rows from the start's to the end point's.
TEST(RasterContract, OtherRatiosKeepToTheClientPixels) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(0, 47);
  for (double ratio : kRatios) {
    SCOPED_TRACE(ratio);
    const PixelScale scale = PixelScale::Of(ratio);
    const long long side = scale.Edge(48);
    for (int n = 0; n < 400; ++n) {
      const Point from{coordinate(random), coordinate(random)};
      const Point to{coordinate(random), coordinate(random)};
      if (from == to) continue;
      Canvas canvas(scale, side, side);
      curvata::DrawLine(canvas.target, from, to, kPen);
      const bool xMajor = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
      std::set<long long> steps;  // device pixels along of the client pixels
      for (const auto& [x, y] : ReferenceLine(from, to, 48, 48))
        for (long long v = scale.Edge(xMajor ? x : y); v < scale.Edge((xMajor ? x : y) + 1); ++v)
          steps.insert(v);
      const int w0 = xMajor ? from.y : from.x, w1 = xMajor ? to.y : to.x;
      const long long low = scale.Edge(std::min(w0, w1)), high = scale.Edge(std::max(w0, w1) + 1);
      std::map<long long, std::vector<long long>> across;
      for (const auto& [x, y] : canvas.Drawn(kPen)) {
        const long long major = xMajor ? x : y, minor = xMajor ? y : x;
        ASSERT_TRUE(steps.count(major) && minor >= low && minor < high)
            << Describe(from, to) << ": device pixel (" << x << ", " << y << ")";
        across[major].push_back(minor);
      }
      ASSERT_EQ(across.size(), steps.size()) << Describe(from, to) << ": one set per device step";
      for (const auto& [major, pixels] : across) {
        ASSERT_EQ(static_cast<int>(pixels.size()), scale.Thickness()) << Describe(from, to);
        ASSERT_EQ(pixels.back() - pixels.front() + 1, scale.Thickness()) << Describe(from, to);
      }
    }
  }
}

void ExpectHolds(const DeviceRect& rect, const Canvas& canvas, const std::vector<Rgb>& before,
                 const std::string& what) {
  const std::vector<Pixel> changed = canvas.ChangedSince(before);
  if (!rect.Empty()) {
    EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= canvas.width &&
                rect.bottom <= canvas.height)
        << what << ": beyond the canvas";
  }
  for (const auto& [x, y] : changed) {
    ASSERT_TRUE(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
        << what << ": wrote (" << x << ", " << y << ") outside [" << rect.left << ", "
        << rect.right << ") x [" << rect.top << ", " << rect.bottom << ")";
  }
}

// Ratio 1, one below it, and every ratio above.
std::vector<PixelScale> EveryScale() {
  std::vector<PixelScale> scales{PixelScale(), PixelScale::Of(0.75)};
  for (double ratio : kRatios) scales.push_back(PixelScale::Of(ratio));
  return scales;
}

TEST(RasterContract, ReturnedRectanglesHoldEveryPixelWritten) {
  const auto lines = RandomLines(1000);
  for (const PixelScale& scale : EveryScale()) {
    SCOPED_TRACE(scale.Ratio());
    const long long width = scale.Edge(48), height = scale.Edge(40);
    for (const auto& [from, to] : lines) {
      Canvas canvas(scale, width, height);
      const std::vector<Rgb> before = canvas.pixels;
      ExpectHolds(curvata::DrawLine(canvas.target, from, to, kPen), canvas, before,
                  "line " + Describe(from, to));
      // Its corners as a rectangle, edges in any order, in two colours and in one.
      for (const Rgb brush : {kBrush, kPen}) {
        Canvas boxed(scale, width, height);
        ExpectHolds(
            curvata::DrawRectangle(boxed.target, from.x, from.y, to.x, to.y, kPen, brush),
            boxed, before, "rectangle " + Describe(from, to));
      }
    }
  }
}

// A surface drawn by rectangles (GDI's) gets the line's pixels exactly:
// each once, nothing more, at every ratio, far-off end points included.
TEST(RasterContract, LineRunsCoverTheLinesPixelsOnce) {
  const auto lines = RandomLines(1000);
  for (const PixelScale& scale : EveryScale()) {
    SCOPED_TRACE(scale.Ratio());
    const long long width = scale.Edge(48), height = scale.Edge(40);
    for (const auto& [from, to] : lines) {
      Canvas canvas(scale, width, height);
      curvata::DrawLine(canvas.target, from, to, kPen);
      std::vector<int> times(static_cast<std::size_t>(width * height), 0);
      bool inside = true;
      curvata::LineRuns(width, height, scale, from, to, [&](const curvata::DeviceRect& run) {
        inside = inside && !run.Empty() && run.left >= 0 && run.top >= 0 &&
                 run.right <= width && run.bottom <= height;
        if (!inside) return;
        for (long long y = run.top; y < run.bottom; ++y)
          for (long long x = run.left; x < run.right; ++x) ++times[y * width + x];
      });
      ASSERT_TRUE(inside) << Describe(from, to);
      for (long long y = 0; y < height; ++y)
        for (long long x = 0; x < width; ++x)
          ASSERT_EQ(times[y * width + x], canvas.At(x, y) == kPen ? 1 : 0)
              << Describe(from, to) << " at device pixel " << x << ", " << y;
    }
  }
}

// Rectangle(l, t, r, b) at ratio 1: columns l..r-1, rows t..b-1, the ring
// in the pen, the inside in the brush, clipped to the canvas.
struct RectangleCase {
  const char* name;
  int left, top, right, bottom;
  std::vector<std::string> picture;  // P pen, B brush, . untouched
};

const RectangleCase kRectangles[] = {
    // GDI draws nothing here; the Qt backend keeps its own rule, one pixel.
    {"1 x 1", 1, 1, 2, 2, {"......", ".P....", "......", "......"}},
    {"2 x 2", 1, 1, 3, 3, {"......", ".PP...", ".PP...", "......"}},
    {"4 x 3", 1, 0, 5, 3, {".PPPP.", ".PBBP.", ".PPPP.", "......"}},
    {"edges reversed", 5, 3, 1, 0, {".PPPP.", ".PBBP.", ".PPPP.", "......"}},
    {"no width", 2, 1, 2, 3, {"......", "......", "......", "......"}},
    {"partly off", -2, -2, 2, 3, {"BP....", "BP....", "PP....", "......"}},
};

TEST(RasterContract, RectanglesAtRatioOne) {
  for (const RectangleCase& c : kRectangles) {
    SCOPED_TRACE(c.name);
    Canvas canvas(PixelScale(), 6, 4);
    curvata::DrawRectangle(canvas.target, c.left, c.top, c.right, c.bottom, kPen, kBrush);
    std::vector<std::string> picture;
    for (long long y = 0; y < canvas.height; ++y) {
      std::string row;
      for (long long x = 0; x < canvas.width; ++x) {
        const Rgb pixel = canvas.At(x, y);
        row += pixel == kPen ? 'P' : pixel == kBrush ? 'B' : pixel == kBackground ? '.' : '?';
      }
      picture.push_back(row);
    }
    EXPECT_EQ(picture, c.picture);
  }
}

// At other ratios the ring is as thick as a line, inside the device edges.
TEST(RasterContract, RectangleRingIsALineThickAtOtherRatios) {
  for (double ratio : kRatios) {
    SCOPED_TRACE(ratio);
    const PixelScale scale = PixelScale::Of(ratio);
    Canvas canvas(scale, scale.Edge(12), scale.Edge(10));
    curvata::DrawRectangle(canvas.target, 2, 2, 9, 8, kPen, kBrush);
    const long long x0 = scale.Edge(2), x1 = scale.Edge(9), y0 = scale.Edge(2), y1 = scale.Edge(8);
    const long long ring = scale.Thickness();
    for (long long y = 0; y < canvas.height; ++y)
      for (long long x = 0; x < canvas.width; ++x) {
        const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
        const bool edge = x < x0 + ring || x >= x1 - ring || y < y0 + ring || y >= y1 - ring;
        const Rgb expected = !in ? kBackground : edge ? kPen : kBrush;
        ASSERT_EQ(canvas.At(x, y), expected) << "device pixel (" << x << ", " << y << ")";
      }
  }
}

}  // namespace
