// SPDX-License-Identifier: MIT
// The window's memory over long use, on the real main window: retyping
// formulas thousands of times ends with the heap where it began, and
// drawing allocates next to nothing per call, while all it drew still
// reaches the screen.

#include "platform/dc.h"
#include "platform/framewindow.h"
#include "platform/gdiobjects.h"
#include "platform/testing.h"
#include "resources/resource_ids.h"
#include "tests/memory/counting_malloc.h"
#include "ui/tmainapp.h"
#include "ui/tmainwindow.h"

#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>

namespace {

using curvata::memory::Heap;
using curvata::testing::DlgItem;
using curvata::testing::ProcessEvents;

// Resident set size in kB, from the kernel's own count.
long RssKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<TMainApp>("Curvata");
    app_->InitInstance();
    ProcessEvents();
    win_ = static_cast<TMainWindow*>(app_->GetMainWindow()->GetClientWindow());
  }
  void TearDown() override {
    app_.reset();
    ProcessEvents();
  }

  // Row `row`'s formula typed over whatever it held, and taken in with Enter.
  void Retype(int row, const char* formula) {
    curvata::testing::Focus(DlgItem(win_->GetHandle(), ID_FUNC_EDIT_FIRST + row));
    curvata::testing::PressKey(Qt::Key_A, Qt::ControlModifier);
    curvata::testing::TypeText(QString::fromLatin1(formula));
    curvata::testing::PressKey(Qt::Key_Return);
    ProcessEvents();
  }

  std::unique_ptr<TMainApp> app_;
  TMainWindow* win_ = nullptr;
};

const char* const kFormulas[] = {"SIN(X/10)*40", "X-60", "QUAD(X/20)*30+ABS(COS(X/7))*10",
                                 "LN(X)*9+RND(5)"};

// Each retype used to keep its edits' undo history (some hundreds of bytes),
// without end. Measured after a warm-up, in which every cache is filled.
TEST_F(MemoryTest, RetypingEndsWhereItBegan) {
  for (int i = 0; i < 400; ++i) Retype(i % 8, kFormulas[i % 4]);
  const std::size_t heap_before = Heap().bytes_in_use;
  const long rss_before = RssKb();
  constexpr int kRetypes = 3000;
  for (int i = 0; i < kRetypes; ++i) Retype(i % 8, kFormulas[i % 4]);
  const std::size_t heap_after = Heap().bytes_in_use;
  const long rss_after = RssKb();
  std::printf("heap in use %zu -> %zu bytes, RSS %ld -> %ld kB over %d retypes\n", heap_before,
              heap_after, rss_before, rss_after, kRetypes);
  // Unbounded, the history alone grew by more than 600 bytes a retype.
  EXPECT_LT(heap_after, heap_before + 32 * 1024);
  EXPECT_LT(rss_after, rss_before + 512);
}

// The bound keeps what a user undoes: after each of hundreds of retypes,
// Ctrl+Z takes the whole typing back, and Ctrl+Y (redo) puts it back.
TEST_F(MemoryTest, UndoStillTakesBackTheLastTyping) {
  const HWND handle = DlgItem(win_->GetHandle(), ID_FUNC_EDIT_FIRST);
  const auto* edit = qobject_cast<const QLineEdit*>(curvata::testing::WidgetOf(handle));
  ASSERT_NE(edit, nullptr);
  curvata::testing::Focus(handle);
  for (int i = 0; i < 120; ++i) {
    const QString before = edit->text();
    const QString typed = QString::fromLatin1(kFormulas[i % 4]);
    curvata::testing::PressKey(Qt::Key_A, Qt::ControlModifier);
    curvata::testing::TypeText(typed);
    ASSERT_EQ(edit->text(), typed);
    curvata::testing::PressKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(edit->text(), before) << "retype " << i;
    curvata::testing::PressKey(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(edit->text(), typed) << "retype " << i;
    curvata::testing::PressKey(Qt::Key_Return);
  }
}

// Lines scattered over the plot, none inside an earlier one's update, in
// rounds with a flush after each: every call used to grow a QRegion. After
// each flush, every pixel on screen above the controls is the kept one.
TEST_F(MemoryTest, ScatteredDrawingAllocatesNextToNothingAndAllReachesTheScreen) {
  const HWND handle = win_->GetHandle();
  QWidget* client = curvata::testing::WidgetOf(handle);
  QWidget* frame = client->window();
  // At ratio 1, where the offscreen platform's grab is the backing store itself.
  ASSERT_EQ(curvata::testing::KeptPixels(handle).devicePixelRatio(), 1.0);
  const QPoint origin = client->mapTo(frame, QPoint(0, 0));
  constexpr int kAboveTheControls = 178;

  std::mt19937 gen(20261224);
  std::uniform_int_distribution<int> x(10, 623), y(12, 160), step(-12, 12);
  constexpr int kRounds = 4, kLinesPerRound = 1000;
  const TPen pen(TColor(255, 0, 255));
  std::size_t allocations = 0;
  for (int round = 0; round < kRounds; ++round) {
    {
      TClientDC dc(handle);
      dc.SelectObject(pen);
      const std::size_t before = Heap().allocations;
      for (int i = 0; i < kLinesPerRound; ++i) {
        const int x0 = x(gen), y0 = y(gen);
        const int dx = step(gen), dy = step(gen);
        MoveToEx(dc, x0, y0);
        LineTo(dc, x0 + dx, y0 + dy);
      }
      allocations += Heap().allocations - before;
    }
    ProcessEvents();
    const QImage kept = curvata::testing::KeptPixels(handle);
    const QImage screen = frame->screen()->grabWindow(frame->winId()).toImage();
    int wrong = 0;
    for (int row = 0; row < kAboveTheControls; ++row)
      for (int column = 0; column < kept.width(); ++column)
        wrong += screen.pixel(origin + QPoint(column, row)) != kept.pixel(column, row);
    EXPECT_EQ(wrong, 0) << "pixels on screen that differ from the kept ones, round " << round;
  }
  std::printf("%zu allocations in %d drawing calls\n", allocations, kRounds * kLinesPerRound);
  // Each call used to make about 25; now only the few updates asked of Qt allocate.
  EXPECT_LT(allocations, kRounds * kLinesPerRound / 10u);
}

}  // namespace
