// SPDX-License-Identifier: MIT
// A long, seeded run of random user actions on the real window through the
// layer's input helpers. After every step: each box that opened was active
// and closed by Escape, none comes back by itself, the window still answers,
// and the plot's pixels agree with the curve records. CURVATA_SOAK_STEPS and
// CURVATA_SOAK_SEED choose the length and the seed; a failure names both.

#include "platform/framewindow.h"
#include "platform/testing.h"
#include "resources/resource_ids.h"
#include "tests/ui/plot_colours.h"
#include "tests/ui/running_app.h"
#include "ui/tmainapp.h"
#include "ui/tmainwindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using curvata::testing::DlgItem;
using curvata::testing::Image;
using curvata::testing::Key;
using curvata::testing::KeptPixels;
using curvata::testing::MessageBoxWatcher;
using curvata::testing::Point;
using curvata::testing::ProcessEvents;
using curvata::testing::ScrollPart;

constexpr int kDefaultSteps = 200;
constexpr unsigned kDefaultSeed = 20261222;
// Generous: a drag over eight failing rows opens a few dozen boxes.
constexpr int kBoxCap = 5000;


// Plot columns and rows that every pass paints afresh.
constexpr int kLeft = 10, kRight = 624, kTop = 10, kBottom = 176;

long EnvOr(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// What the last drawing pass left on the plot.
enum class Shown { Curves, Sum };

// One run of the soak: the application, the random source, and what the last
// step saw. It drives the window only through the layer's input helpers and
// reads the records and the kept pixels; it knows nothing of how they are made.
class Soak {
 public:
  explicit Soak(unsigned seed) : random_(seed) { Start(); }

  // One random action and its checks; an empty result means all held.
  std::string Step() {
    boxes_ = std::make_unique<MessageBoxWatcher>(kBoxCap);
    unclosed_ = 0;
    inactive_ = 0;
    boxes_->onOpen = [this](int index) { WhileBoxOpen(index); };
    // A user clicks a window that lost the activation before typing into it
    // (the offscreen platform keeps no activation across a hide).
    const HWND frame = app_->GetMainWindow()->GetHandle();
    if (!curvata::testing::IsActive(frame)) {
      curvata::testing::MakeActive(frame);
      ProcessEvents();
    }
    action_ = Act();
    ProcessEvents();
    const std::size_t opened = boxes_->boxes().size();
    ProcessEvents();
    if (boxes_->boxes().size() != opened) return "a box came back by itself";
    std::string failure = Check();
    boxes_.reset();
    return failure;
  }

  const std::string& Action() const { return action_; }
  int Restarts() const { return restarts_; }
  long Boxes() const { return totalBoxes_; }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(int percent) { return Pick(100) < percent; }

  void Start() {
    win_ = StartApp(app_);
    shown_ = Shown::Curves;
  }

  void Restart() {
    EndApp(app_);
    ++restarts_;
    Start();
  }

  // Formula-like text, now and then broken on purpose. Appends, not a chain
  // of std::string +: at -O3 g++ 12 warns of a restrict overlap there that
  // cannot happen (GCC bug 105329). The random numbers are drawn right to
  // left, in the order g++ evaluated that chain, so a seed names the same
  // run as before.
  std::string Formula(int depth) {
    static const char* const kNames[] = {"SIN", "cos", "Tg", "ABS", "ln", "SQR", "RND", "quad"};
    switch (depth > 0 ? Pick(6) : Pick(2)) {
      case 0: {
        std::string fraction;
        if (Chance(20)) fraction.append(".").append(std::to_string(Pick(10)));
        return std::to_string(Pick(100)).append(fraction);
      }
      case 1: return Chance(50) ? "X" : "x";
      case 2: {
        const std::string right = Formula(depth - 1);
        const char op = "+-*/"[Pick(4)];
        std::string text = Formula(depth - 1);
        text.push_back(op);
        return text.append(right);
      }
      case 3: {
        const std::string argument = Formula(depth - 1);
        std::string text = kNames[Pick(8)];
        return text.append("(").append(argument).append(")");
      }
      case 4: return std::string("(").append(Formula(depth - 1)).append(")");
      default: return std::string("-").append(Formula(depth - 1));
    }
  }

  std::string BrokenOrNot(std::string text) {
    switch (Pick(8)) {
      case 0: return text + "(";
      case 1: return "FOO(" + text + ")";
      case 2: return text + "+";
      case 3: return "";
      default: return text;
    }
  }

  // Latin-1 text: printable ASCII and the upper half's printable bytes.
  std::string RandomBytes() {
    std::string text;
    for (int n = 1 + Pick(8); n > 0; --n) {
      const int byte = Chance(80) ? 0x20 + Pick(0x5F) : 0xA0 + Pick(0x60);
      text.push_back(static_cast<char>(byte));
    }
    return text;
  }

  TScrollBar* RandomBar() {
    const int row = Pick(CURVE_COUNT);
    return Chance(50) ? win_->XScroll[row] : win_->YScroll[row];
  }

  void FocusAndProcess(const TWindow* window) {
    curvata::testing::Focus(window->GetHandle());
    ProcessEvents();
  }

  void HideAndShow(void (*hide)(HWND), void (*show)(HWND)) {
    const HWND frame = app_->GetMainWindow()->GetHandle();
    hide(frame);
    ProcessEvents();
    show(frame);
  }

  // Performs one action; returns its name for a failure's message.
  std::string Act() {
    switch (Pick(14)) {
      case 0: {
        const int row = Pick(CURVE_COUNT);
        FocusAndProcess(win_->Text[row]);
        curvata::testing::PressKey(Key::A, curvata::testing::Modifier::Control);
        const std::string text = BrokenOrNot(Formula(3));
        curvata::testing::TypeText(text);
        return "type \"" + text + "\" into row " + std::to_string(row + 1);
      }
      case 1: {
        const int row = Pick(CURVE_COUNT);
        FocusAndProcess(win_->Text[row]);
        const std::string bytes = RandomBytes();
        curvata::testing::TypeText(bytes);
        return "type bytes \"" + bytes + "\" into row " + std::to_string(row + 1);
      }
      case 2:
        FocusAndProcess(win_->Text[Pick(CURVE_COUNT)]);
        curvata::testing::PressKey(Key::Return);
        shown_ = Shown::Curves;
        return "Enter";
      case 3: {
        static const ScrollPart kParts[] = {ScrollPart::LineLeft, ScrollPart::LineRight,
                                            ScrollPart::PageLeft, ScrollPart::PageRight};
        const ScrollPart part = kParts[Pick(4)];
        curvata::testing::ClickScrollPart(RandomBar()->GetHandle(), part);
        shown_ = Shown::Curves;
        return "click scroll part " + std::to_string(static_cast<int>(part));
      }
      case 4: {
        const HWND bar = RandomBar()->GetHandle();
        const Point thumb = curvata::testing::ScrollPartAt(bar, ScrollPart::Thumb);
        const int dx = Pick(81) - 40;
        curvata::testing::PressMouse(bar, thumb);
        for (int i = 1; i <= 4; ++i) {
          curvata::testing::MoveMouse(bar, thumb + Point{dx * i / 4, 0});
          ProcessEvents();
        }
        curvata::testing::ReleaseMouse(bar, thumb + Point{dx, 0});
        shown_ = Shown::Curves;
        return "drag a thumb by " + std::to_string(dx);
      }
      case 5: {
        const HWND bar = RandomBar()->GetHandle();
        const int notches = Pick(2) ? 1 + Pick(3) : -1 - Pick(3);
        curvata::testing::Wheel(bar, notches);
        shown_ = Shown::Curves;
        return "wheel " + std::to_string(notches);
      }
      case 6: {
        static const Key kKeys[] = {Key::Left,   Key::Right,    Key::Up,   Key::Down,
                                    Key::PageUp, Key::PageDown, Key::Home, Key::End};
        FocusAndProcess(RandomBar());
        curvata::testing::PressKey(kKeys[Pick(8)]);
        shown_ = Shown::Curves;
        return "key on a bar";
      }
      case 7: {
        const int row = Pick(CURVE_COUNT);
        if (Chance(50)) {
          curvata::testing::Click(win_->On[row]->GetHandle());
        } else {
          FocusAndProcess(win_->On[row]);
          curvata::testing::PressKey(Key::Space);
        }
        shown_ = Shown::Curves;
        return "check box " + std::to_string(row + 1);
      }
      case 8: {
        static const int kButtons[] = {ID_REDRAW, ID_BUILD, ID_PLAY, ID_MIC, ID_EXIT};
        const int id = kButtons[Chance(3) ? 4 : Pick(4)];
        curvata::testing::Click(DlgItem(win_->GetHandle(), id));
        if (id == ID_REDRAW) shown_ = Shown::Curves;
        if (id == ID_BUILD) shown_ = Shown::Sum;
        return "button " + std::to_string(id);
      }
      case 9:
        for (int n = 1 + Pick(5); n > 0; --n) curvata::testing::PressKey(Key::Tab);
        return "Tab";
      case 10:
        curvata::testing::PressKey(Key::Escape);
        return "Escape";
      case 11:
        HideAndShow(curvata::testing::Minimize, curvata::testing::Restore);
        shown_ = Shown::Curves;  // a restore asks for a paint
        return "minimise and restore";
      case 12:
        HideAndShow(curvata::testing::Hide, curvata::testing::Unhide);
        // Served from the kept pixels, or a paint request that redraws.
        if (!curvata::testing::KeepsPixels()) shown_ = Shown::Curves;
        return "hide and show";
      default:
        // The y first, in the order g++ evaluated the point's arguments before.
        const int y = Pick(176);
        const int x = Pick(633);
        curvata::testing::Click(win_->GetHandle(), Point{x, y});
        return "click on the plot";
    }
  }

  // Runs inside each box's loop: the owner may be clicked or activated, and
  // the box must still be the one that Escape reaches.
  void WhileBoxOpen(int index) {
    ++totalBoxes_;
    if (Chance(30)) {
      switch (Pick(3)) {
        case 0: curvata::testing::Click(win_->Text[Pick(CURVE_COUNT)]->GetHandle()); break;
        case 1: curvata::testing::ClickScrollPart(RandomBar()->GetHandle(), ScrollPart::LineRight); break;
        default: curvata::testing::Activate(app_->GetMainWindow()->GetHandle()); break;
      }
    }
    ProcessEvents();
    // On a real display the activation takes a round trip to the server.
    if (!boxes_->IsActive(index, true)) ++inactive_;
    curvata::testing::PressKey(Key::Escape);
    if (boxes_->IsOpen(index)) ++unclosed_;
  }

  std::string Check() {
    if (inactive_) return std::to_string(inactive_) + " box(es) did not have the keyboard";
    if (unclosed_) return std::to_string(unclosed_) + " box(es) did not close on Escape";
    if (curvata::testing::MessageBoxOpen()) return "a box is still open";
    if (!win_->GetHandle()) {
      if (app_->GetMainWindow()->GetHandle()) return "the frame outlived its client";
      Restart();
      return {};
    }
    if (!curvata::testing::IsVisible(win_->GetHandle())) return "the window is gone";
    if (win_->HDC) return "HDC names a surface outside a pass";

    std::set<int> failing;
    for (int r = 1; r <= CURVE_COUNT; ++r)
      if (win_->f[r - 1]->status != 0) failing.insert(r);
    const auto& boxes = boxes_->boxes();
    for (const auto& box : boxes) {
      const char digit = box.caption.size() > 15 ? box.caption[15] : '?';
      const int row = digit >= '1' && digit <= '9' ? digit - '0' : 0;
      if (box.caption != "***** Error in " + std::to_string(row) + " function *****" ||
          !failing.count(row))
        return "a box for a row that does not fail: " + box.caption;
    }
    if (failing.empty() ? !boxes.empty() : boxes.size() % failing.size() != 0)
      return std::to_string(boxes.size()) + " boxes for " + std::to_string(failing.size()) +
             " failing rows";
    return CheckPixels();
  }

  bool Drawn(const TFunction& row) const { return row.on != 0 && row.empty == 0; }

  std::string CheckPixels() const {
    const Image plot = KeptPixels(win_->GetHandle());
    std::set<Rgb> allowed{kBlack, kGray, kCyan};
    if (shown_ == Shown::Sum) {
      allowed.insert(kWhite);
      int sum[SAMPLE_COUNT] = {};
      for (const auto& row : win_->f) {
        if (!Drawn(*row)) continue;
        for (int j = 0; j < SAMPLE_COUNT; ++j)
          sum[j] = std::clamp(sum[j] + row->data[j], SAMPLE_MIN, SAMPLE_MAX);
      }
      // The last column is the polyline's left-out end point.
      for (int j = 0; j + 1 < SAMPLE_COUNT; ++j)
        if (plot.at(kLeft + j, PLOT_ZERO_Y - sum[j]) != kWhite)
          return "the sum is not drawn at column " + std::to_string(j);
    } else {
      for (int r = 1; r <= CURVE_COUNT; ++r)
        if (Drawn(*win_->f[r - 1])) allowed.insert(Shade(r));
      for (int r = 1; r <= CURVE_COUNT; ++r) {
        const TFunction& row = *win_->f[r - 1];
        if (!Drawn(row)) continue;
        for (int j = 0; j + 1 < SAMPLE_COUNT; ++j) {
          // Only a later row may cover this one.
          const Rgb at = plot.at(kLeft + j, PLOT_ZERO_Y - row.data[j]);
          bool ok = false;
          for (int later = r; later <= CURVE_COUNT && !ok; ++later)
            ok = Drawn(*win_->f[later - 1]) && at == Shade(later);
          if (!ok) return "row " + std::to_string(r) + " is not drawn at column " + std::to_string(j);
        }
      }
    }
    for (int y = kTop; y < kBottom; ++y)
      for (int x = kLeft; x < kRight; ++x)
        if (!allowed.count(plot.at(x, y)))
          return "a colour no record explains at (" + std::to_string(x) + ", " +
                 std::to_string(y) + ")";
    return {};
  }

  std::mt19937 random_;
  std::unique_ptr<TMainApp> app_;
  TMainWindow* win_ = nullptr;
  Shown shown_ = Shown::Curves;
  std::unique_ptr<MessageBoxWatcher> boxes_;
  int unclosed_ = 0, inactive_ = 0, restarts_ = 0;
  long totalBoxes_ = 0;
  std::string action_;
};

TEST(Soak, RandomUserActionsKeepTheWindowSound) {
  const long steps = EnvOr("CURVATA_SOAK_STEPS", kDefaultSteps);
  const auto seed = static_cast<unsigned>(EnvOr("CURVATA_SOAK_SEED", kDefaultSeed));
  std::printf("soak: seed %u, %ld steps\n", seed, steps);
  std::fflush(stdout);
  Soak soak(seed);
  for (long step = 1; step <= steps; ++step) {
    const std::string failure = soak.Step();
    ASSERT_TRUE(failure.empty()) << "seed " << seed << ", step " << step << " (" << soak.Action()
                                 << "): " << failure;
  }
  std::printf("soak: %ld steps, %ld boxes, %d restarts\n", steps, soak.Boxes(), soak.Restarts());
}

}  // namespace
