// SPDX-License-Identifier: MIT
// Assistive technology works the real window through Qt's accessibility
// interfaces (the ones the AT-SPI bridge calls): each value set and action
// brings the commands the user's own action brings, once, and the plot
// follows; a disabled, hidden or blocked control takes none.

#include "platform/qt/handles.h"
#include "platform/testing.h"
#include "resources/resource_ids.h"
#include "tests/ui/plot_colours.h"
#include "tests/ui/running_app.h"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using curvata::testing::CommandTap;
using curvata::testing::DlgItem;
using curvata::testing::Focus;
using curvata::testing::MessageBoxWatcher;
using curvata::testing::PressKey;
using curvata::testing::ProcessEvents;
using curvata::testing::TypeText;
using curvata::qt::WidgetOf;

enum class Act { SetValue, Increase, Decrease, Toggle, Press };
enum class Condition { Shown, Disabled, Hidden };

// A command as EvCommand saw it, with the state of its control then: the
// bar's position, the box's check (1 or 0), -1 for a push button.
struct Seen {
  unsigned id;
  unsigned code;
  int state;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "(" << s.id << ", code " << s.code << ", state " << s.state << ")";
}

struct Pixel {
  int x, y;
  curvata::testing::Rgb rgb;
};

struct AssistiveCase {
  const char* name;
  int id;
  Act act;
  double value;  // for SetValue
  Condition condition;
  std::vector<Seen> commands;
  // After the action: the bar's position or the box's check; -1 for none.
  int state;
  // A pixel of the changed plot; none: the plot is what it was.
  std::vector<Pixel> plot;
};

void PrintTo(const AssistiveCase& c, std::ostream* os) { *os << c.name; }

constexpr int kY1 = ID_YSCALE_FIRST;
constexpr int kX2 = ID_XSCALE_FIRST + 1;
constexpr int kOn1 = ID_ON_FIRST;
constexpr int kOn2 = ID_ON_FIRST + 1;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Row 1 is the constant 40, row 2 is X, both drawn at the start of a case.
const AssistiveCase kCases[] = {
    {"set_value_is_a_thumb_position", kY1, Act::SetValue, 20, Condition::Shown,
     {{kY1, SB_THUMBPOSITION, 20}, {kY1, SB_ENDSCROLL, 20}}, 20, {{100, Row(80), Shade(1)}}},
    {"set_value_above_the_range_is_clamped", kY1, Act::SetValue, 35, Condition::Shown,
     {{kY1, SB_THUMBPOSITION, 20}, {kY1, SB_ENDSCROLL, 20}}, 20, {{100, Row(80), Shade(1)}}},
    {"set_value_beyond_int_is_clamped", kY1, Act::SetValue, 1e300, Condition::Shown,
     {{kY1, SB_THUMBPOSITION, 20}, {kY1, SB_ENDSCROLL, 20}}, 20, {{100, Row(80), Shade(1)}}},
    {"set_value_below_the_range_is_clamped", kY1, Act::SetValue, -5, Condition::Shown,
     {{kY1, SB_THUMBPOSITION, 0}, {kY1, SB_ENDSCROLL, 0}}, 0, {{100, PLOT_ZERO_Y, Shade(1)}}},
    {"set_value_between_positions_lands_on_the_nearest", kY1, Act::SetValue, 15.4,
     Condition::Shown, {{kY1, SB_THUMBPOSITION, 15}, {kY1, SB_ENDSCROLL, 15}}, 15,
     {{100, Row(60), Shade(1)}}},
    {"set_value_nan_moves_nothing", kY1, Act::SetValue, kNaN, Condition::Shown, {}, 10, {}},
    {"increase_is_a_line_right", kY1, Act::Increase, 0, Condition::Shown,
     {{kY1, SB_LINERIGHT, 11}, {kY1, SB_ENDSCROLL, 11}}, 11, {{100, Row(44), Shade(1)}}},
    // 40 * float(0.9) is just below 36
    {"decrease_is_a_line_left", kY1, Act::Decrease, 0, Condition::Shown,
     {{kY1, SB_LINELEFT, 9}, {kY1, SB_ENDSCROLL, 9}}, 9, {{100, Row(35), Shade(1)}}},
    {"x_bar_set_value_rescales_its_row", kX2, Act::SetValue, 20, Condition::Shown,
     {{kX2, SB_THUMBPOSITION, 20}, {kX2, SB_ENDSCROLL, 20}}, 20, {{31, Row(42), Shade(2)}}},
    {"toggle_is_a_click_after_the_box_changed", kOn2, Act::Toggle, 0, Condition::Shown,
     {{kOn2, BN_CLICKED, 0}}, 0, {{60, Row(50), kBlack}}},
    {"press_on_a_check_box_is_a_click_too", kOn2, Act::Press, 0, Condition::Shown,
     {{kOn2, BN_CLICKED, 0}}, 0, {{60, Row(50), kBlack}}},
    {"press_on_redraw_is_its_click", ID_REDRAW, Act::Press, 0, Condition::Shown,
     {{ID_REDRAW, BN_CLICKED, -1}}, -1, {}},
    {"press_on_play_is_its_click", ID_PLAY, Act::Press, 0, Condition::Shown,
     {{ID_PLAY, BN_CLICKED, -1}}, -1, {}},
    {"disabled_bar_takes_no_value", kY1, Act::SetValue, 20, Condition::Disabled, {}, 10, {}},
    {"disabled_bar_takes_no_step", kY1, Act::Increase, 0, Condition::Disabled, {}, 10, {}},
    {"hidden_bar_takes_no_value", kY1, Act::SetValue, 20, Condition::Hidden, {}, 10, {}},
    {"hidden_bar_takes_no_step", kY1, Act::Decrease, 0, Condition::Hidden, {}, 10, {}},
    {"disabled_box_takes_no_toggle", kOn1, Act::Toggle, 0, Condition::Disabled, {}, 1, {}},
    {"hidden_box_takes_no_toggle", kOn1, Act::Toggle, 0, Condition::Hidden, {}, 1, {}},
    {"disabled_button_takes_no_press", ID_REDRAW, Act::Press, 0, Condition::Disabled, {}, -1, {}},
    {"hidden_button_takes_no_press", ID_REDRAW, Act::Press, 0, Condition::Hidden, {}, -1, {}},
};

class AssistiveTest : public RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    for (int row = 0; row < 2; ++row) {
      Focus(win_->Text[row]->GetHandle());
      TypeText(row == 0 ? "40" : "X");
    }
    PressKey(curvata::testing::Key::Return);
    ProcessEvents();
  }

  HWND Control(int id) const { return DlgItem(win_->GetHandle(), id); }
  QAccessibleInterface* Accessible(int id) const {
    return QAccessible::queryAccessibleInterface(WidgetOf(Control(id)));
  }

  // The bar's position, the box's check, or -1 for any other control.
  int StateOf(int id) const {
    if (id >= ID_XSCALE_FIRST && id < ID_XSCALE_FIRST + CURVE_COUNT)
      return win_->XScroll[id - ID_XSCALE_FIRST]->GetPosition();
    if (id >= ID_YSCALE_FIRST && id < ID_YSCALE_FIRST + CURVE_COUNT)
      return win_->YScroll[id - ID_YSCALE_FIRST]->GetPosition();
    if (id >= ID_ON_FIRST && id < ID_ON_FIRST + CURVE_COUNT)
      return static_cast<int>(win_->On[id - ID_ON_FIRST]->SendMessageA(BM_GETCHECK, 0, 0));
    return -1;
  }

  // Every command of the main window from here on, as EvCommand saw it.
  std::vector<Seen> Tap(const std::function<void()>& act) {
    std::vector<Seen> seen;
    {
      const CommandTap tap([&](HWND window, unsigned id, HWND control, unsigned code) {
        EXPECT_EQ(window, win_->GetHandle());
        EXPECT_EQ(control, Control(static_cast<int>(id))) << id;
        seen.push_back({id, code, StateOf(static_cast<int>(id))});
      });
      act();
      ProcessEvents();
    }
    return seen;
  }

  static void Do(QAccessibleInterface* control, Act act, double value) {
    switch (act) {
      case Act::SetValue:
        ASSERT_NE(control->valueInterface(), nullptr);
        control->valueInterface()->setCurrentValue(value);
        return;
      case Act::Increase: return DoAction(control, QAccessibleActionInterface::increaseAction());
      case Act::Decrease: return DoAction(control, QAccessibleActionInterface::decreaseAction());
      case Act::Toggle: return DoAction(control, QAccessibleActionInterface::toggleAction());
      case Act::Press: return DoAction(control, QAccessibleActionInterface::pressAction());
    }
  }

  static void DoAction(QAccessibleInterface* control, const QString& action) {
    ASSERT_NE(control->actionInterface(), nullptr);
    control->actionInterface()->doAction(action);
  }
};

class AssistiveTable : public AssistiveTest, public ::testing::WithParamInterface<AssistiveCase> {};

TEST_P(AssistiveTable, BringsTheUsersCommandsAndThePlotFollows) {
  const AssistiveCase& c = GetParam();
  QWidget* widget = WidgetOf(Control(c.id));
  ASSERT_NE(widget, nullptr);
  if (c.condition == Condition::Disabled) widget->setEnabled(false);
  if (c.condition == Condition::Hidden) widget->hide();
  QAccessibleInterface* control = Accessible(c.id);
  ASSERT_NE(control, nullptr);
  const curvata::testing::Image before = Plot();
  const MessageBoxWatcher boxes;

  const std::vector<Seen> seen = Tap([&] { Do(control, c.act, c.value); });

  EXPECT_EQ(seen, c.commands);
  EXPECT_EQ(StateOf(c.id), c.state);
  EXPECT_TRUE(boxes.boxes().empty());
  const curvata::testing::Image after = Plot();
  if (c.plot.empty()) {
    EXPECT_EQ(after, before);
  }
  for (const Pixel& p : c.plot) {
    EXPECT_NE(before.at(p.x, p.y), p.rgb) << "at (" << p.x << ", " << p.y << ") already";
    EXPECT_EQ(after.at(p.x, p.y), p.rgb) << "at (" << p.x << ", " << p.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, AssistiveTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A toggle back brings its own click and the curve back.
TEST_F(AssistiveTest, ToggleTwiceBringsTheCurveBack) {
  QAccessibleInterface* box = Accessible(kOn2);
  const curvata::testing::Image before = Plot();
  const std::vector<Seen> seen = Tap([&] {
    DoAction(box, QAccessibleActionInterface::toggleAction());
    ProcessEvents();
    EXPECT_EQ(Plot().at(60, Row(50)), kBlack);
    DoAction(box, QAccessibleActionInterface::toggleAction());
  });
  EXPECT_EQ(seen, (std::vector<Seen>{{kOn2, BN_CLICKED, 0}, {kOn2, BN_CLICKED, 1}}));
  EXPECT_EQ(Plot(), before);
}

// While a box of the plot is open, the mouse and keys cannot reach the
// window, and neither can assistive technology.
TEST_F(AssistiveTest, BlockedWindowTakesNoAssistiveAction) {
  Focus(win_->Text[2]->GetHandle());
  TypeText("(");
  MessageBoxWatcher boxes;
  boxes.onOpen = [this](int) {
    Accessible(kY1)->valueInterface()->setCurrentValue(20);
    DoAction(Accessible(kOn1), QAccessibleActionInterface::toggleAction());
  };
  const std::vector<Seen> seen = Tap([] { PressKey(curvata::testing::Key::Return); });
  EXPECT_FALSE(boxes.boxes().empty());
  for (const Seen& s : seen) EXPECT_TRUE(s.id != kY1 && s.id != kOn1) << s.id;
  EXPECT_EQ(StateOf(kY1), 10);
  EXPECT_EQ(StateOf(kOn1), 1);
}

struct DescriptionCase {
  int position;
  const char* description;
};

// A screen reader says the scale the program applies; the value stays the
// position, in the bar's range.
TEST_F(AssistiveTest, ScaleBarSaysItsScale) {
  for (int row = 0; row < CURVE_COUNT; ++row) {
    for (int first : {ID_XSCALE_FIRST, ID_YSCALE_FIRST}) {
      EXPECT_EQ(Accessible(first + row)->text(QAccessible::Description), "scale 1.0") << row;
    }
  }
  const DescriptionCase cases[] = {{0, "scale 0.0"}, {5, "scale 0.5"}, {11, "scale 1.1"},
                                   {19, "scale 1.9"}, {20, "scale 2.0"}};
  QAccessibleInterface* bar = Accessible(kY1);
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.position);
    bar->valueInterface()->setCurrentValue(c.position);
    ProcessEvents();
    EXPECT_EQ(bar->text(QAccessible::Description), c.description);
    EXPECT_EQ(bar->text(QAccessible::Value), c.description);
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), c.position);
    EXPECT_EQ(bar->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 20);
  }
  // The keyboard moves it too, and the words follow.
  Focus(Control(kY1));
  PressKey(curvata::testing::Key::Home);
  ProcessEvents();
  EXPECT_EQ(bar->text(QAccessible::Description), "scale 0.0");
}

// The actions offered are those Qt offers for such controls, so what a
// screen reader lists is unchanged.
TEST_F(AssistiveTest, ControlsOfferTheirActions) {
  const QString focus = QAccessibleActionInterface::setFocusAction();
  EXPECT_EQ(Accessible(kY1)->actionInterface()->actionNames(),
            (QStringList{QAccessibleActionInterface::increaseAction(),
                         QAccessibleActionInterface::decreaseAction(), focus}));
  EXPECT_EQ(Accessible(kOn1)->actionInterface()->actionNames(),
            (QStringList{QAccessibleActionInterface::toggleAction(), focus}));
  EXPECT_EQ(Accessible(ID_EXIT)->actionInterface()->actionNames(),
            (QStringList{QAccessibleActionInterface::pressAction(), focus}));
  QAccessibleInterface* box = Accessible(kOn1);
  EXPECT_EQ(box->role(), QAccessible::CheckBox);
  EXPECT_TRUE(box->state().checkable);
  EXPECT_TRUE(box->state().checked);
  EXPECT_EQ(Accessible(ID_EXIT)->role(), QAccessible::Button);
}

}  // namespace
