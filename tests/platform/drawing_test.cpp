// SPDX-License-Identifier: MIT
// Exact drawing into a window's kept pixels: rectangles, integer lines that
// leave out their end point, no antialiasing, any number of surfaces at once,
// and nothing at all on a window that is gone.

#include "platform/dc.h"
#include "platform/testing.h"
#include "tests/platform/fixture.h"

#include <climits>
#include <cmath>
#include <set>
#include <utility>

namespace {

using curvata::testing::Image;
using curvata::testing::KeptPixels;
using curvata::testing::Point;
using curvata::testing::ProcessEvents;
using curvata::testing::Rgb;
using curvata::testing::Size;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

using PixelSet = std::set<std::pair<int, int>>;

// A shown dialog: a backend without kept pixels (Win32) draws only where
// the window is on screen. That the Qt backend draws into a dialog never
// shown is tests/platform/qt/widgets_test.cpp's.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Make();
    ASSERT_EQ(KeptPixels(Handle()).size(), (Size{633, 423})) << "the client area, shown or not";
    background_ = KeptPixels(Handle()).at(0, 0);
  }
  HWND Handle() const { return dialog_.GetHandle(); }
  void Make() {
    dialog_.Create();
    dialog_.Show(SW_SHOWNORMAL);
    ASSERT_TRUE(curvata::testing::WaitForWindow(Handle()));
    before_ = KeptPixels(Handle());
  }

  // Every pixel of the colour, and a check that all others are untouched
  // (as they were before the drawing: the controls' own where Windows
  // reads them in the dialog's client area).
  PixelSet PixelsOf(Rgb colour, const std::set<Rgb>& allowed) const {
    const Image image = KeptPixels(Handle());
    PixelSet found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const Rgb pixel = image.at(x, y);
        if (pixel == before_.at(x, y)) continue;
        if (pixel == colour) found.insert({x, y});
        else if (!allowed.count(pixel))
          ADD_FAILURE() << "stray colour at (" << x << ", " << y << ")";
      }
    return found;
  }

  TRecordingDialog dialog_;
  Rgb background_;
  Image before_;
};

struct RectangleCase {
  const char* name;
  int left, top, right, bottom;
  int outerLeft, outerTop, outerRight, outerBottom;  // covered area, right/bottom exclusive
};

TEST_F(DrawingTest, RectangleCoversRightAndBottomExclusiveOutlinedAndFilled) {
  const RectangleCase cases[] = {
      {"plain", 10, 20, 30, 26, 10, 20, 30, 26},
      {"edges given in reverse", 30, 26, 10, 20, 10, 20, 30, 26},
      {"two wide is all outline", 40, 40, 42, 50, 40, 40, 42, 50},
      {"clipped at the corner", -5, -5, 4, 3, -5, -5, 4, 3},
      {"empty", 50, 50, 50, 60, 0, 0, 0, 0},
  };
  for (const RectangleCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      TClientDC dc(Handle());
      dc.SelectObject(TPen(TColor(255, 0, 0)));
      dc.SelectObject(TBrush(TColor(0, 0, 255)));
      Rectangle(dc, c.left, c.top, c.right, c.bottom);
    }
    const Image image = KeptPixels(Handle());
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        const bool inside =
            x >= c.outerLeft && x < c.outerRight && y >= c.outerTop && y < c.outerBottom;
        const bool ring = inside && (x == c.outerLeft || x == c.outerRight - 1 || y == c.outerTop ||
                                     y == c.outerBottom - 1);
        const Rgb expected = ring ? kRed : inside ? kBlue : background_;
        ASSERT_EQ(image.at(x, y), expected) << "at (" << x << ", " << y << ")";
      }
    TClientDC eraser(Handle());
    const TColor background(background_.r, background_.g, background_.b);
    eraser.SelectObject(TPen(background));
    eraser.SelectObject(TBrush(background));
    Rectangle(eraser, 0, 0, 80, 80);
  }
}

TEST_F(DrawingTest, NewSurfaceDrawsBlackOnWhiteFromTheOrigin) {
  TClientDC dc(Handle());
  Rectangle(dc, 10, 10, 14, 14);
  LineTo(dc, 3, 0);
  const Image image = KeptPixels(Handle());
  EXPECT_EQ(image.at(10, 10), kBlack);
  EXPECT_EQ(image.at(12, 12), kWhite);
  EXPECT_EQ(image.at(0, 0), kBlack) << "the current point starts at (0, 0)";
  EXPECT_EQ(image.at(2, 0), kBlack);
  EXPECT_EQ(image.at(3, 0), background_);
}

struct LineCase {
  const char* name;
  Point from, to;
};

const LineCase kLines[] = {
    {"right", {5, 5}, {25, 5}},       {"left", {25, 7}, {5, 7}},
    {"down", {30, 5}, {30, 40}},      {"up", {32, 40}, {32, 5}},
    {"diagonal", {40, 5}, {70, 35}},  {"anti-diagonal", {70, 40}, {40, 70}},
    {"shallow", {5, 50}, {35, 58}},   {"steep", {80, 5}, {84, 45}},
    {"steep back", {90, 45}, {86, 5}}, {"shallow back", {140, 60}, {100, 49}},
};

// One pixel per step of the longer axis, the nearest to the ideal line (an
// exact half to the smaller coordinate, as GDI: "steep", "steep back" and
// "shallow back" have ties), start in, end out, and the pen colour or nothing
// elsewhere.
TEST_F(DrawingTest, LineToDrawsAnIntegerLineWithoutItsEndPoint) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    dialog_.Destroy();
    Make();
    {
      TClientDC dc(Handle());
      dc.SelectObject(TPen(TColor(255, 0, 0)));
      MoveToEx(dc, c.from.x, c.from.y);
      LineTo(dc, c.to.x, c.to.y);
    }
    const PixelSet drawn = PixelsOf(kRed, {});
    const int dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(static_cast<int>(drawn.size()), steps);
    EXPECT_TRUE(drawn.count({c.from.x, c.from.y}));
    EXPECT_FALSE(drawn.count({c.to.x, c.to.y}));
    std::set<int> majors;
    for (const auto& [x, y] : drawn) {
      const double t = xMajor ? double(x - c.from.x) / dx : double(y - c.from.y) / dy;
      const double ideal = xMajor ? c.from.y + t * dy : c.from.x + t * dx;
      EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5) << "(" << x << ", " << y << ")";
      // Twice the distance across, times the major span: plus or minus major at a tie.
      const int major = xMajor ? dx : dy, along = xMajor ? x - c.from.x : y - c.from.y;
      const int twice = 2 * ((xMajor ? y - c.from.y : x - c.from.x) * major -
                             (xMajor ? dy : dx) * along);
      if (std::abs(twice) == std::abs(major)) {
        EXPECT_LT(twice * major, 0) << "a tie goes to the smaller coordinate: (" << x << ", " << y
                                    << ")";
      }
      EXPECT_GE(t, 0.0);
      EXPECT_LT(t, 1.0);
      majors.insert(xMajor ? x : y);
    }
    EXPECT_EQ(static_cast<int>(majors.size()), steps) << "one pixel per step";
  }
}

TEST_F(DrawingTest, DiagonalIsExact) {
  TClientDC dc(Handle());
  dc.SelectObject(TPen(TColor(255, 0, 0)));
  MoveToEx(dc, 2, 9);
  LineTo(dc, 6, 5);
  EXPECT_EQ(PixelsOf(kRed, {}), (PixelSet{{2, 9}, {3, 8}, {4, 7}, {5, 6}}));
}

TEST_F(DrawingTest, LineToTheCurrentPointDrawsNothing) {
  TClientDC dc(Handle());
  MoveToEx(dc, 20, 20);
  LineTo(dc, 20, 20);
  EXPECT_TRUE(PixelsOf(kBlack, {}).empty());
}

// A polyline's joints are drawn once: each segment leaves out its end, the
// next one starts there.
TEST_F(DrawingTest, PolylineSegmentsMeetWithoutGapOrOverlap) {
  TClientDC dc(Handle());
  dc.SelectObject(TPen(TColor(255, 0, 0)));
  TPoint old;
  MoveToEx(dc, 10, 10);
  MoveToEx(dc, 10, 20, &old);
  EXPECT_EQ(old.x, 10);
  EXPECT_EQ(old.y, 10);
  LineTo(dc, 15, 20);
  LineTo(dc, 15, 25);
  LineTo(dc, 10, 25);
  EXPECT_EQ(PixelsOf(kRed, {}).size(), 15u);
}

TEST_F(DrawingTest, LinesAreClippedToTheClientArea) {
  const Size size = KeptPixels(Handle()).size();
  TClientDC dc(Handle());
  dc.SelectObject(TPen(TColor(255, 0, 0)));
  MoveToEx(dc, -1000000, 7);
  LineTo(dc, 1000000000, 7);
  MoveToEx(dc, size.width - 3, size.height - 3);
  LineTo(dc, size.width + 50, size.height + 50);
  // End points at the ends of the int range, passing just above the window.
  MoveToEx(dc, INT_MIN, INT_MIN);
  LineTo(dc, INT_MAX, INT_MAX - 10000);
  const PixelSet drawn = PixelsOf(kRed, {});
  EXPECT_EQ(static_cast<int>(drawn.size()), size.width + 3);
}

// A redraw inside another one's message box opens a second surface on the
// same window; each keeps its own pen and current point.
TEST_F(DrawingTest, TwoSurfacesOnOneWindowAtOnce) {
  auto outer = std::make_unique<TClientDC>(Handle());
  outer->SelectObject(TPen(TColor(255, 0, 0)));
  MoveToEx(*outer, 0, 30);
  LineTo(*outer, 10, 30);
  {
    TClientDC inner(Handle());
    inner.SelectObject(TPen(TColor(0, 0, 255)));
    MoveToEx(inner, 0, 40);
    LineTo(inner, 10, 40);
  }
  LineTo(*outer, 20, 30);
  outer.reset();
  EXPECT_EQ(PixelsOf(kRed, {kBlue}).size(), 20u);
  EXPECT_EQ(PixelsOf(kBlue, {kRed}).size(), 10u);
}

TEST_F(DrawingTest, PensAndBrushesMayGoWhileSelected) {
  TClientDC dc(Handle());
  {
    const TPen pen(TColor(255, 0, 0));
    dc.SelectObject(pen);
  }
  MoveToEx(dc, 0, 50);
  LineTo(dc, 5, 50);
  EXPECT_EQ(PixelsOf(kRed, {}).size(), 5u);
}

TEST_F(DrawingTest, SurfaceOnAWindowThatIsGoneDrawsNothing) {
  const HWND handle = Handle();
  TClientDC open(handle);
  dialog_.Destroy();
  ProcessEvents();
  EXPECT_FALSE(Rectangle(open, 0, 0, 10, 10));
  EXPECT_FALSE(LineTo(open, 20, 20));
  TClientDC late(handle);
  EXPECT_FALSE(Rectangle(late, 0, 0, 10, 10));
  { TPaintDC paint(handle); }
  TClientDC none(nullptr);
  EXPECT_FALSE(Rectangle(none, 0, 0, 10, 10));
  EXPECT_TRUE(KeptPixels(handle).empty());
}

}  // namespace
