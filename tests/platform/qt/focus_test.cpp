// SPDX-License-Identifier: MIT
// The focus mark of every kind of focusable control, read back as pixels:
// while focused, a band at least 2 device pixels wide along the whole edge
// whose pixels change by at least 3:1 (WCAG's focus-appearance measure) and
// stand out 3:1 from the dialog around the control; unfocused, the control
// is pixel for pixel what the style draws for a plain widget of its kind.

#include "platform/qt/handles.h"
#include "platform/testing.h"
#include "tests/platform/qt/widgets.h"
#include "tests/platform/qt/ratio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

namespace {

constexpr double kMinContrast = 3.0;

QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The same control as the style draws it for a plain Qt widget of its kind,
// never focused, in the same dialog, font and state.
std::unique_ptr<QWidget> PlainTwin(QWidget* control) {
  std::unique_ptr<QWidget> twin;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    auto* plain = new QLineEdit(edit->text());
    plain->setFrame(edit->hasFrame());
    twin.reset(plain);
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    auto* plain = new QCheckBox(check->text());
    plain->setChecked(check->isChecked());
    twin.reset(plain);
  } else if (auto* push = qobject_cast<QPushButton*>(control)) {
    twin = std::make_unique<QPushButton>(push->text());
  } else if (auto* bar = qobject_cast<QScrollBar*>(control)) {
    auto* plain = new QScrollBar(bar->orientation());
    plain->setRange(bar->minimum(), bar->maximum());
    plain->setPageStep(bar->pageStep());
    plain->setValue(bar->value());
    twin.reset(plain);
  }
  if (!twin) return twin;
  twin->setParent(control->parentWidget());
  twin->setStyle(control->style());
  twin->setFont(control->font());
  twin->setFocusPolicy(Qt::NoFocus);
  twin->setGeometry(control->geometry());
  twin->hide();
  return twin;
}

struct FocusCase {
  const char* kind;
  int id;
  int elsewhere;  // a control that has the focus before and after
};

class FocusMarkTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A steady cursor: a blinking one would make two grabs of a box differ.
    QApplication::setCursorFlashTime(0);
  }
  void TearDown() override {
    QApplication::setCursorFlashTime(1000);
    DialogTest::TearDown();
  }
};

// True when pixel i of a line going inward from an edge changed by 3:1.
template <typename Changed>
bool MarkedRun(int depth, Changed changed, int need) {
  int run = 0;
  for (int i = 0; i < depth; ++i) {
    run = changed(i) ? run + 1 : 0;
    if (run >= need) return true;
  }
  return false;
}

TEST_F(FocusMarkTest, EveryKindOfControlShowsAWideContrastingMarkOnlyWhileFocused) {
  const FocusCase cases[] = {
      {"edit box", kEditId, kAutoEditId},
      {"check box", kCheckId, kEditId},
      {"push button", kRedrawId, kEditId},
      {"scroll bar", kBarId, kEditId},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.kind);
    QWidget* control = ItemWidget(*this, c.id);
    ASSERT_NO_FATAL_FAILURE(looks::ExpectRequestedRatio(*control));
    FocusItem(c.elsewhere);
    const QImage unfocused = Grab(control);
    FocusItem(c.id);
    ASSERT_TRUE(control->hasFocus());
    const QImage focused = Grab(control);
    FocusItem(c.elsewhere);
    const QImage after = Grab(control);

    // Unfocused, before and after, it is what the style draws.
    const std::unique_ptr<QWidget> twin = PlainTwin(control);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(unfocused, Grab(twin.get())) << "a mark on the unfocused control";
    EXPECT_EQ(after, unfocused);

    ASSERT_EQ(focused.size(), unfocused.size());
    const int w = focused.width(), h = focused.height();
    auto changed = [&](int x, int y) {
      return looks::Contrast(focused.pixel(x, y), unfocused.pixel(x, y)) >= kMinContrast;
    };
    // Along each edge, everywhere, a run of at least 2 changed device
    // pixels within the outer few (the mark may sit inside a frame line).
    const int depth = static_cast<int>(std::ceil(4 * control->devicePixelRatioF()));
    int gaps = 0;
    for (int x = 0; x < w; ++x) {
      gaps += !MarkedRun(depth, [&](int i) { return changed(x, i); }, 2);
      gaps += !MarkedRun(depth, [&](int i) { return changed(x, h - 1 - i); }, 2);
    }
    for (int y = 0; y < h; ++y) {
      gaps += !MarkedRun(depth, [&](int i) { return changed(i, y); }, 2);
      gaps += !MarkedRun(depth, [&](int i) { return changed(w - 1 - i, y); }, 2);
    }
    EXPECT_EQ(gaps, 0) << "places along the edge without a 2-pixel mark";

    // Against what surrounds it: the dialog just outside the control.
    QWidget* dialogWidget = control->parentWidget();
    const QRect around = control->geometry().adjusted(-1, -1, 1, 1);
    const QImage outside = dialogWidget->grab(around).toImage();
    const double ratio = control->devicePixelRatioF();
    const int off = static_cast<int>(std::lround(ratio));  // one logical pixel, in device pixels
    double worst = 21;
    for (int x = 0; x < w; ++x) {
      worst = std::min(worst, looks::Contrast(focused.pixel(x, 0), outside.pixel(x + off, 0)));
      worst = std::min(worst, looks::Contrast(focused.pixel(x, h - 1),
                                              outside.pixel(x + off, outside.height() - 1)));
    }
    for (int y = 0; y < h; ++y) {
      worst = std::min(worst, looks::Contrast(focused.pixel(0, y), outside.pixel(0, y + off)));
      worst = std::min(worst, looks::Contrast(focused.pixel(w - 1, y),
                                              outside.pixel(outside.width() - 1, y + off)));
    }
    EXPECT_GE(worst, kMinContrast) << "the mark against the dialog around the control";
  }
}

}  // namespace
