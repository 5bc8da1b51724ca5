// SPDX-License-Identifier: MIT
// Tests of the Qt backend on the running main window: the frame's title-bar
// buttons and icon as Qt holds them, and what a screen reader is told. The
// window's behaviour is tested in tests/ui/main_window_test.cpp.

#include "platform/framewindow.h"
#include "platform/qt/handles.h"
#include "resources/resource_ids.h"
#include "tests/ui/running_app.h"
#include "ui/tmainwindow.h"

#include <QAccessible>
#include <QIcon>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using curvata::qt::WidgetOf;
using curvata::testing::DlgItem;

class MainWindowTest : public RunningAppTest {};

TEST_F(MainWindowTest, FrameHasAMinimizeButtonNoMaximizeButtonAndTheIcon) {
  QWidget* frame = WidgetOf(app_->GetMainWindow()->GetHandle());
  EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(frame->windowIcon().isNull());
  EXPECT_EQ(frame->windowIcon().pixmap(32, 32).toImage().pixel(5, 16), qRgb(0, 0, 255));  // the axis
}

struct AccessibleCase {
  int id;
  const char* name;
};

// What a screen reader says of each kind of control, from the template.
TEST_F(MainWindowTest, ControlsAreNamedByTheirColumnAndRow) {
  const AccessibleCase cases[] = {
      {ID_FUNC_EDIT_FIRST + 2, "Functions f(x) (0 < x < 640), row 3"},
      {ID_XSCALE_FIRST + 2, "X Scale, row 3"},
      {ID_YSCALE_FIRST + 7, "Y Scale, row 8"},
      {ID_ON_FIRST + 2, "On, row 3"},
      {ID_EXIT, "Exit"},
      {ID_GROUP_YSCALE, "Y Scale"},
  };
  for (const AccessibleCase& c : cases) {
    QAccessibleInterface* control =
        QAccessible::queryAccessibleInterface(WidgetOf(DlgItem(win_->GetHandle(), c.id)));
    ASSERT_NE(control, nullptr) << c.name;
    EXPECT_EQ(control->text(QAccessible::Name), c.name);
  }
  QAccessibleInterface* client = QAccessible::queryAccessibleInterface(WidgetOf(win_->GetHandle()));
  EXPECT_EQ(client->child(0)->text(QAccessible::Name), "Plot");
  EXPECT_EQ(client->child(0)->rect().height(), 182) << "the band above the group boxes";
}

}  // namespace
