// SPDX-License-Identifier: MIT
// The dialog font against the program's own template: every text of
// IDD_DIALOG1 fits its control with a margin, by the font's measures and by
// the pixels drawn, at the ratio CTest sets.

#include "platform/qt/handles.h"
#include "platform/dialog.h"
#include "platform/framewindow.h"
#include "platform/resource.h"
#include "platform/testing.h"
#include "resources/resource_ids.h"
#include "tests/platform/qt/ratio.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <strings.h>

#include <cmath>
#include <optional>

namespace {

using curvata::qt::WidgetOf;

constexpr double kMarkWidth = 2;  // the focus mark along every edge
// Clear of the focus mark, and as much again.
constexpr double kMargin = 2 * kMarkWidth;

// Shows the dialog as the client of a real frame, so that the controls are measured and grabbed at
// the size and ratio they have on the screen.
class FontFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = new TDialog(nullptr, IDD_DIALOG1);
    frame = new TFrameWindow(nullptr, "Curvata", dialog, true);
    frame->Attr.Style = WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
    frame->Create();
    frame->Show(SW_SHOWNORMAL);
    // A fatal failure in SetUp keeps the test body from running, so no control is measured in a
    // window that never appeared.
    ASSERT_TRUE(curvata::testing::WaitForWindow(frame->GetHandle()));
    curvata::testing::ProcessEvents();
  }
  void TearDown() override {
    delete frame;
    curvata::testing::ProcessEvents();
  }

  TFrameWindow* frame = nullptr;
  TDialog* dialog = nullptr;
};

// The larger of two widths: the advance counts blanks at the ends, while the bounding box counts
// glyphs that reach past their advance.
double Width(const QFontMetricsF& metrics, const QString& text) {
  return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
}

// Columns (device pixels) of the control's unfocused image where text is
// drawn: pixels nearly as dark as the text colour, within `band`.
std::optional<std::pair<int, int>> InkColumns(QWidget* control, QRect band) {
  const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const double ratio = control->devicePixelRatioF();
  // The band comes in logical pixels and the image is in device pixels. At ratio 1.5, a band with
  // x 3 and width 10 becomes x 5 and width 15, columns 5 to 19.
  const QRect device(std::lround(band.x() * ratio), std::lround(band.y() * ratio),
                     std::lround(band.width() * ratio), std::lround(band.height() * ratio));
  std::optional<std::pair<int, int>> ink;
  // The bounds are clamped to the image, as a band rounded up may end past its last row or column.
  for (int y = std::max(0, device.top()); y <= std::min(image.height() - 1, device.bottom()); ++y)
    for (int x = std::max(0, device.left()); x <= std::min(image.width() - 1, device.right()); ++x) {
      // Paler pixels, such as the background and the faint rim of smoothed glyphs, do not count as
      // ink. This relies on dark text on a light control.
      if (looks::RelativeLuminance(image.pixel(x, y)) > 0.2) continue;
      // The first dark pixel sets both ends, later ones only widen them; with none the result
      // stays empty, so callers test it before use.
      if (!ink) ink = {x, x};
      ink->first = std::min(ink->first, x);
      ink->second = std::max(ink->second, x);
    }
  return ink;
}

TEST_F(FontFitTest, EveryTextOfTheTemplateFitsItsControlWithAMargin) {
  const TDialogTemplate* dialogTemplate = curvata::FindDialogResource(IDD_DIALOG1);
  ASSERT_NE(dialogTemplate, nullptr);
  int measured = 0;
  for (const TDialogItem& item : dialogTemplate->items) {
    const QString text = QString::fromLatin1(item.text ? item.text : "");
    SCOPED_TRACE(std::to_string(item.id) + " \"" + text.toStdString() + "\"");
    QWidget* control = WidgetOf(curvata::testing::DlgItem(dialog->GetHandle(), item.id));
    ASSERT_NE(control, nullptr);
    ASSERT_NO_FATAL_FAILURE(looks::ExpectRequestedRatio(*control));
    // Passing the control makes the metrics follow its own resolution, not the screen's default.
    const QFontMetricsF metrics(control->font(), control);
    const double ratio = control->devicePixelRatioF();
    const int w = control->width(), h = control->height();
    // Rounded down, so that a fractional ratio never asks for more than the margin: 4 logical
    // pixels are 5 device pixels at 1.25 and 6 at 1.5.
    const int edge = static_cast<int>(std::floor(kMargin * ratio));
    if (auto* push = qobject_cast<QPushButton*>(control)) {
      QStyleOptionButton option;
      option.initFrom(push);
      const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
      EXPECT_LE(Width(metrics, text), room.width());
      EXPECT_LE(Width(metrics, text), w - 2 * kMargin);
      EXPECT_LE(metrics.height(), h - 2 * kMargin + 2);
      const auto ink = InkColumns(push, room);
      ASSERT_TRUE(ink.has_value());
      EXPECT_GE(ink->first, edge);
      // The last column is the device width less one: a button 60 wide at ratio 1.5 has columns 0
      // to 89, so its ink must end by column 83.
      EXPECT_LE(ink->second, std::lround(w * ratio) - 1 - edge);
      ++measured;
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
      QStyleOptionButton option;
      option.initFrom(check);
      const QRect room = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
      // Only the right side is checked, since the text starts after the indicator, at the left of
      // the contents rectangle.
      EXPECT_LE(room.left() + Width(metrics, text), w - kMargin);
      EXPECT_LE(metrics.height(), h - 2 * kMargin + 2);
      const auto ink = InkColumns(check, room);
      ASSERT_TRUE(ink.has_value());
      EXPECT_LE(ink->second, std::lround(w * ratio) - 1 - edge);
      ++measured;
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      // initFrom copies only the general widget state; the label's rectangle depends on the title,
      // so the title and parts are set by hand.
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, group);
      EXPECT_LE(Width(metrics, text), label.width());
      EXPECT_LE(label.right(), w - kMargin);
      ++measured;
    } else if (strcasecmp(item.className, "EDIT") == 0) {
      // Empty at first; a typed line must fit inside the mark, a pixel clear.
      EXPECT_LE(metrics.height(), h - 2 * (kMarkWidth + 1));
      ++measured;
    }
  }
  // An item that matches none of the branches passes unmeasured, so the total of 26 shows that no
  // expected control was skipped.
  EXPECT_EQ(measured, 5 + 8 + 8 + 5);
}

}  // namespace
