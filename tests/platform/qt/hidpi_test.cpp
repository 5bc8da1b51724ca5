// SPDX-License-Identifier: MIT
// Tests of the Qt backend at device pixel ratios other than 1, one run per
// ratio that CTest asks for with QT_SCALE_FACTOR (a run whose window is at
// any other ratio fails at once): the plot kept at device resolution, every
// line of one width, diagonals stepping one device pixel at a time, and
// painting that shows the kept pixels one to one.

#include "platform/framewindow.h"
#include "platform/qt/handles.h"
#include "platform/qt/surfacewidget.h"
#include "platform/testing.h"
#include "tests/ui/plot_colours.h"
#include "tests/ui/running_app.h"
#include "ui/tmainapp.h"
#include "ui/tmainwindow.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using curvata::qt::WidgetOf;
using curvata::testing::Image;
using curvata::testing::Key;
using curvata::testing::ProcessEvents;

constexpr Rgb kRow1 = Shade(1);

Rgb FromQt(QRgb c) {
  return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
          static_cast<std::uint8_t>(qBlue(c))};
}

struct Span {
  int start, length;
};

// Spans of pixels matching `keep` along one device row (or column).
template <typename Pixel, typename Keep>
std::vector<Span> Spans(int count, Pixel pixel, Keep keep) {
  std::vector<Span> runs;
  for (int i = 0; i < count; ++i) {
    if (!keep(pixel(i))) continue;
    if (!runs.empty() && runs.back().start + runs.back().length == i) ++runs.back().length;
    else runs.push_back({i, 1});
  }
  return runs;
}

class HiDpiTest : public RunningAppTest {
 protected:
  // The window must be at the ratio asked for: were the variable lost on the
  // way, every test would pass at ratio 1 and prove nothing.
  void SetUp() override {
    const char* asked = std::getenv("QT_SCALE_FACTOR");
    ASSERT_TRUE(asked && *asked) << "QT_SCALE_FACTOR names the ratio these tests run at";
    RunningAppTest::SetUp();
    ratio_ = WidgetOf(win_->GetHandle())->devicePixelRatio();
    ASSERT_DOUBLE_EQ(ratio_, std::stod(asked)) << "the window's device pixel ratio";
  }

  // The device edge of a client edge: halves round up.
  int Edge(int v) const { return static_cast<int>(std::floor(v * ratio_ + 0.5)); }
  // Lines are as thick as the thinnest client pixel.
  int Thickness() const { return std::max(1, static_cast<int>(std::floor(ratio_))); }

  void EnterRow1(const char* formula) {
    curvata::testing::Focus(win_->Text[0]->GetHandle());
    curvata::testing::TypeText(formula);
    curvata::testing::PressKey(Key::Return);
    ProcessEvents();
  }

  double ratio_ = 1;
};

TEST_F(HiDpiTest, KeptPixelsAreAtDeviceResolution) {
  const QImage& plot = curvata::qt::SurfaceOf(win_->GetHandle())->Pixels();
  EXPECT_EQ(plot.devicePixelRatio(), ratio_);
  EXPECT_EQ(plot.size(), QSize(Edge(633), Edge(423)));
  EXPECT_EQ(Plot().size(), (curvata::testing::Size{Edge(633), Edge(423)}));
}

// Every grid line and the axis are Thickness() device pixels wide, and the
// frame is filled exactly from device edge round(10r) to round(624r).
TEST_F(HiDpiTest, EmptyPlotLinesAreAllOneWidthAndFillTheFrame) {
  const Image plot = Plot();
  const Rgb background = plot.at(0, 0);
  const int between = Edge(50) + 1;  // a device row between horizontal grid lines
  const std::vector<Span> columns = Spans(
      plot.width(), [&](int x) { return plot.at(x, between); }, [](Rgb p) { return p == kGray; });
  ASSERT_EQ(columns.size(), 31u);
  for (int i = 0; i < 31; ++i) {
    EXPECT_EQ(columns[i].length, Thickness()) << "vertical line " << i;
    EXPECT_GE(columns[i].start, Edge(17 + 20 * i));
    EXPECT_LE(columns[i].start + columns[i].length, Edge(18 + 20 * i));
  }
  const int aside = Edge(27) + 1;  // a device column between vertical grid lines
  const std::vector<Span> rows = Spans(
      plot.height(), [&](int y) { return plot.at(aside, y); },
      [](Rgb p) { return p == kGray || p == kCyan; });
  ASSERT_EQ(rows.size(), 9u);
  for (int j = 0; j < 9; ++j) {
    EXPECT_EQ(rows[j].length, Thickness()) << "horizontal line " << j;
    EXPECT_GE(rows[j].start, Edge(13 + 20 * j));
    EXPECT_LE(rows[j].start + rows[j].length, Edge(14 + 20 * j));
  }
  EXPECT_EQ(plot.at(aside, rows[4].start), kCyan) << "the axis at row 93";

  // The frame: nothing but its colours inside its device edges, background outside.
  for (int y : {Edge(10) - 1, Edge(10), Edge(176) - 1, Edge(176)})
    for (int x : {Edge(10) - 1, Edge(10), Edge(624) - 1, Edge(624)}) {
      const bool inside = x >= Edge(10) && x < Edge(624) && y >= Edge(10) && y < Edge(176);
      const Rgb p = plot.at(x, y);
      if (inside) {
        EXPECT_TRUE(p == kBlack || p == kGray) << x << ", " << y;
      } else {
        EXPECT_EQ(p, background) << x << ", " << y;
      }
    }
  // The vertical grid lines run the frame's full height, not one device pixel more.
  const int line = columns[3].start;
  EXPECT_EQ(plot.at(line, Edge(10)), kGray);
  EXPECT_EQ(plot.at(line, Edge(176) - 1), kGray);
  EXPECT_EQ(plot.at(line, Edge(176)), background);
}

struct Diagonal {
  const char* formula;
  int step;  // device rows per device column
  int firstX, lastX;  // client columns wholly on the slope
};

// A 45-degree curve is a staircase of single device pixels, not of blocks:
// in each device column Thickness() pixels, one row further than the last.
TEST_F(HiDpiTest, DiagonalCurveStepsOneDevicePixelAtATime) {
  const Diagonal diagonals[] = {
      {"X-40", -1, 12, 130},  // rising: client row 133 - j
      {"40-X", 1, 12, 130},   // falling: client row 53 + j
  };
  for (const Diagonal& d : diagonals) {
    SCOPED_TRACE(d.formula);
    curvata::testing::Focus(win_->Text[0]->GetHandle());
    curvata::testing::PressKey(Key::A, curvata::testing::Modifier::Control);
    EnterRow1(d.formula);
    const Image plot = Plot();
    int previous = -1;
    for (int x = Edge(d.firstX); x < Edge(d.lastX); ++x) {
      const std::vector<Span> runs = Spans(
          plot.height(), [&](int y) { return plot.at(x, y); },
          [](Rgb p) { return p == kRow1; });
      ASSERT_EQ(runs.size(), 1u) << "device column " << x;
      EXPECT_EQ(runs[0].length, Thickness()) << "device column " << x;
      if (previous >= 0) {
        EXPECT_EQ(runs[0].start - previous, d.step) << "device column " << x;
      }
      previous = runs[0].start;
    }
  }
}

// Painting puts each kept pixel on one device pixel: no enlarged bitmap, no
// smoothing. (The widget renders as it paints onto the screen; the offscreen
// platform's own grab cuts device images to the client size.)
TEST_F(HiDpiTest, PaintingShowsTheKeptPixelsOneToOne) {
  EnterRow1("SIN(X/10)*40");
  const QImage shown = WidgetOf(win_->GetHandle())->grab().toImage().convertToFormat(
      QImage::Format_RGB32);
  const Image plot = Plot();
  ASSERT_EQ(shown.width(), plot.width());
  ASSERT_EQ(shown.height(), plot.height());
  const QRect area(QPoint(Edge(5), Edge(5)), QPoint(Edge(629) - 1, Edge(181) - 1));
  int differing = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (FromQt(shown.pixel(x, y)) != plot.at(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
