// SPDX-License-Identifier: MIT
// The window's memory over long use, on the real main window: retyping
// formulas thousands of times ends with the heap where it began, undo still
// takes back the last typing, and drawing allocates next to nothing per
// call while all it drew still reaches the screen. A test of the Qt backend
// on glibc: the heap is counted by this binary's own malloc, and the layer's
// test interface has no Ctrl+Z, so undo is typed through QTest.

#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/gdiobjects.h"
#include "resources/resource_ids.h"
#include "tests/memory/counting_malloc.h"
#include "tests/ui/running_app.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

using curvata::memory::Heap;
using curvata::testing::DlgItem;
using curvata::testing::Key;
using curvata::testing::Modifier;
using curvata::testing::ProcessEvents;

// Resident set size in kB, from the kernel's own count.
long RssKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

std::string TextOf(const TEdit& edit) {
  char text[128] = {};
  edit.GetSubText(text, 0, std::min(edit.GetLineLength(0), static_cast<int>(sizeof text) - 1));
  return text;
}

void PressQtKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

class MemoryTest : public RunningAppTest {
 protected:
  // Row `row`'s formula typed over whatever it held, and taken in with Enter.
  void Retype(int row, const char* formula) {
    curvata::testing::Focus(DlgItem(win_->GetHandle(), ID_FUNC_EDIT_FIRST + row));
    curvata::testing::PressKey(Key::A, Modifier::Control);
    curvata::testing::TypeText(formula);
    curvata::testing::PressKey(Key::Return);
    ProcessEvents();
  }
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
  const TEdit& edit = *win_->Text[0];
  curvata::testing::Focus(edit.GetHandle());
  for (int i = 0; i < 120; ++i) {
    const std::string before = TextOf(edit);
    const std::string typed = kFormulas[i % 4];
    curvata::testing::PressKey(Key::A, Modifier::Control);
    curvata::testing::TypeText(typed);
    ASSERT_EQ(TextOf(edit), typed);
    PressQtKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(TextOf(edit), before) << "retype " << i;
    PressQtKey(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(TextOf(edit), typed) << "retype " << i;
    curvata::testing::PressKey(Key::Return);
  }
}

// Lines scattered over the plot, none inside an earlier one's update, in
// rounds with a flush after each: every call used to grow a QRegion. After
// each flush, every pixel on screen above the controls is the kept one.
TEST_F(MemoryTest, ScatteredDrawingAllocatesNextToNothingAndAllReachesTheScreen) {
  const HWND handle = win_->GetHandle();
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
    const curvata::testing::Image kept = curvata::testing::KeptPixels(handle);
    const curvata::testing::Image screen = curvata::testing::ScreenPixels(handle);
    ASSERT_EQ(screen.size(), kept.size()) << "at ratio 1";
    int wrong = 0;
    for (int row = 0; row < kAboveTheControls; ++row)
      for (int column = 0; column < kept.width(); ++column)
        wrong += screen.at(column, row) != kept.at(column, row);
    EXPECT_EQ(wrong, 0) << "pixels on screen that differ from the kept ones, round " << round;
  }
  std::printf("%zu allocations in %d drawing calls\n", allocations, kRounds * kLinesPerRound);
  // Each call used to make about 25; now only the few updates asked of Qt allocate.
  EXPECT_LT(allocations, kRounds * kLinesPerRound / 10u);
}

}  // namespace
