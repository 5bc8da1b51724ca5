// SPDX-License-Identifier: MIT
// The dialog from its template: rectangles from dialog units, classes and
// styles, the font, Tab order and focus, and the frame around it.

#include "platform/except.h"
#include "platform/module.h"
#include "platform/resource.h"
#include "platform/testing.h"
#include "tests/platform/fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

using curvata::testing::ProcessEvents;
using curvata::testing::WidgetOf;

struct RectCase {
  int id;
  QRect expected;  // from the template's dialog units, each edge rounded
};

TEST_F(DialogTest, ControlsSitAtTheirDialogUnitRectangles) {
  EXPECT_EQ(WidgetOf(dialog->GetHandle())->size(), QSize(633, 423));  // 422 x 260 units
  const RectCase cases[] = {
      {kGroupId, QRect(9, 182, 222, 231)},   // 6, 112, 148, 142
      {kEditId, QRect(18, 202, 204, 19)},    // 12, 124, 136, 12
      {kBarId, QRect(249, 202, 96, 16)},     // 166, 124, 64, 10
      {kCheckId, QRect(495, 198, 30, 20)},   // 330, 122, 20, 12
      {kRedrawId, QRect(549, 202, 66, 19)},  // 366, 124, 44, 12
      {kMicId, QRect(549, 299, 66, 20)},     // 366, 184, 44, 12
  };
  for (const RectCase& c : cases) {
    EXPECT_EQ(ItemWidget(c.id)->geometry(), c.expected) << "control " << c.id;
  }
  EXPECT_EQ(dialog->Bar->Attr.W, 96);
  EXPECT_EQ(dialog->Bar->Attr.Style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ);
}

TEST_F(DialogTest, ControlsHaveTheirClassAndStyle) {
  auto* group = qobject_cast<QGroupBox*>(ItemWidget(kGroupId));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Functions f(x) (0 < x < 640)");
  EXPECT_EQ(group->focusPolicy(), Qt::NoFocus);

  auto* edit = qobject_cast<QLineEdit*>(ItemWidget(kEditId));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->hasFrame());  // WS_BORDER
  EXPECT_EQ(edit->maxLength(), 80);

  auto* bar = qobject_cast<QScrollBar*>(ItemWidget(kBarId));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->orientation(), Qt::Horizontal);
  EXPECT_EQ(bar->singleStep(), 1);
  EXPECT_EQ(bar->pageStep(), 10);

  auto* check = qobject_cast<QCheckBox*>(ItemWidget(kCheckId));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->text(), "1");

  for (int id : {kRedrawId, kMicId}) {
    auto* button = qobject_cast<QPushButton*>(ItemWidget(id));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
  // No caption of its own inside the frame, and not a QDialog.
  QWidget* client = WidgetOf(dialog->GetHandle());
  EXPECT_FALSE(client->isWindow());
  EXPECT_EQ(client->parentWidget(), WidgetOf(frame->GetHandle()));
  EXPECT_EQ(qobject_cast<QDialog*>(client), nullptr) << "Escape must not close it";
}

// The 8-point font fits the template's rectangles as the template's own did.
TEST_F(DialogTest, TextsFitTheirControls) {
  for (int id : {kRedrawId, kMicId}) {
    auto* button = qobject_cast<QPushButton*>(ItemWidget(id));
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width()) << id;
    EXPECT_LE(button->fontMetrics().height(), room.height()) << id;
  }
  auto* group = qobject_cast<QGroupBox*>(ItemWidget(kGroupId));
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect label =
      group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()), label.width());
  EXPECT_LE(label.right(), group->width());
  EXPECT_LE(ItemWidget(kEditId)->fontMetrics().height(), ItemWidget(kEditId)->height() - 4);
  // Nor is it smaller than its 8 points (11 pixels at 96 dpi).
  for (int id : {kEditId, kRedrawId, kGroupId})
    EXPECT_GE(QFontInfo(ItemWidget(id)->font()).pixelSize(), 11) << id;
}

TEST_F(DialogTest, FocusStartsOnTheFirstTabStopAndTabFollowsTheTemplate) {
  EXPECT_EQ(curvata::testing::FocusedHandle(), Item(kEditId));
  const int order[] = {kAutoEditId, kBarId, kCheckId, kRedrawId, kMicId, kEditId};
  for (int id : order) {
    curvata::testing::PressKey(Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(curvata::testing::FocusedHandle(), Item(id)) << "expected " << id;
  }
}

// The group box is created first and drawn behind: a click inside it still
// reaches the control under the pointer, and a click on its empty part is
// nobody's.
TEST_F(DialogTest, GroupBoxTakesNoClicks) {
  curvata::testing::Focus(Item(kBarId));
  curvata::testing::Click(Item(kAutoEditId));
  ProcessEvents();
  EXPECT_EQ(curvata::testing::FocusedHandle(), Item(kAutoEditId));
  EXPECT_TRUE(ItemWidget(kAutoEditId)->isVisible());

  dialog->commands.clear();
  curvata::testing::Click(Item(kGroupId), QPoint(100, 200));
  ProcessEvents();
  EXPECT_TRUE(dialog->commands.empty());
  EXPECT_EQ(curvata::testing::FocusedHandle(), Item(kAutoEditId));
}

struct SubTextCase {
  int start, end;
  const char* expected;
};

TEST_F(DialogTest, EditTextReadsBackByLineAndRange) {
  EXPECT_EQ(dialog->Edit->GetLineLength(0), 0);
  FocusItem(kEditId);
  curvata::testing::TypeText("SIN(X/10)*40");
  EXPECT_EQ(dialog->Edit->GetLineLength(0), 12);
  const SubTextCase cases[] = {
      {0, 12, "SIN(X/10)*40"}, {0, 3, "SIN"}, {2, 5, "N(X"},
      {0, 100, "SIN(X/10)*40"},  // the end is cut to the text
      {5, 3, ""},                // an end before the start copies nothing
      {0, 0, ""},
  };
  for (const SubTextCase& c : cases) {
    char buffer[81];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    dialog->Edit->GetSubText(buffer, c.start, c.end);
    EXPECT_STREQ(buffer, c.expected) << c.start << ".." << c.end;
  }
}

// One byte per character: é is 0xE9, typed or set, and reads back as itself.
TEST_F(DialogTest, EditTextIsLatin1ByteForByte) {
  FocusItem(kEditId);
  curvata::testing::TypeText(QString::fromLatin1("\xe9t\xe9"));
  EXPECT_EQ(dialog->Edit->GetLineLength(0), 3);
  char buffer[81];
  dialog->Edit->GetSubText(buffer, 0, 3);
  EXPECT_STREQ(buffer, "\xe9t\xe9");

  dialog->Edit->SetText("\xb0\xff");
  EXPECT_EQ(dialog->Edit->GetLineLength(0), 2);
  dialog->Edit->GetSubText(buffer, 0, 2);
  EXPECT_STREQ(buffer, "\xb0\xff");
}

// A destroyed window's handle names nothing from then on, and the handles of
// the windows made again are new ones.
TEST_F(DialogTest, DestroyedWindowsHandleFindsNothingAndIsNeverReused) {
  const HWND oldDialog = DialogHandle(), oldEdit = Item(kEditId), oldMic = Item(kMicId);
  dialog->Destroy(0);
  ProcessEvents();
  for (HWND old : {oldDialog, oldEdit, oldMic}) EXPECT_EQ(WidgetOf(old), nullptr);
  EXPECT_EQ(curvata::testing::DlgItem(oldDialog, kEditId), nullptr);
  EXPECT_EQ(curvata::testing::KeptPixels(oldDialog).isNull(), true);

  frame->Create();
  ProcessEvents();
  ASSERT_NE(DialogHandle(), nullptr);
  for (HWND fresh : {DialogHandle(), Item(kEditId), Item(kMicId)})
    for (HWND old : {oldDialog, oldEdit, oldMic}) EXPECT_NE(fresh, old);
  EXPECT_EQ(WidgetOf(oldEdit), nullptr);
}

TEST_F(DialogTest, EditTakesAtMostItsLimit) {
  FocusItem(kAutoEditId);
  curvata::testing::TypeText(QString(100, '1'));
  EXPECT_EQ(dialog->AutoEdit->GetLineLength(0), 80);
}

// Without ES_AUTOHSCROLL typing stops where the next character would no
// longer show; a paste that would not fit is refused whole.
TEST_F(DialogTest, EditWithoutAutoScrollStopsAtItsRightEdge) {
  FocusItem(kEditId);
  auto* edit = qobject_cast<QLineEdit*>(ItemWidget(kEditId));
  curvata::testing::TypeText(QString(80, 'W'));
  const QString text = edit->text();
  ASSERT_FALSE(text.isEmpty());
  EXPECT_LT(text.size(), 80);
  const QFontMetrics metrics = edit->fontMetrics();
  EXPECT_LE(metrics.horizontalAdvance(text), edit->width() - 4);
  EXPECT_GT(metrics.horizontalAdvance(text + 'W'), edit->width() - 10);
  // The text did not scroll: its start is still at the left of the box.
  edit->setCursorPosition(0);
  EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);

  QApplication::clipboard()->setText(QString(40, 'M'));
  edit->clear();
  curvata::testing::TypeText("ab");
  curvata::testing::PressKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "ab");
}

TEST_F(DialogTest, FrameFitsItsClientAndCannotBeResized) {
  QWidget* window = WidgetOf(frame->GetHandle());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->size(), QSize(633, 423));  // shrunk from 640 x 450 to the client
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "no WS_THICKFRAME";
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << "no WS_MAXIMIZEBOX";
  EXPECT_EQ(window->windowTitle(), "Test frame");
}

TEST_F(DialogTest, FrameShowsItsIconAndTheDialogItsClassIcon) {
  EXPECT_EQ(dialog->classQueries, 1) << "GetWindowClass is asked once, at creation";
  for (HWND handle : {frame->GetHandle(), dialog->GetHandle()}) {
    const QImage icon = WidgetOf(handle)->windowIcon().pixmap(QSize(4, 2)).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(icon.pixel(3, 1), qRgb(0, 0, 255));
  }
}

TEST(FrameStyle, ThickFrameAndMaximizeBoxAllowResizing) {
  auto* frame = new TFrameWindow(nullptr, "Sizable", new TRecordingDialog, false);
  frame->Attr.W = 700;
  frame->Attr.H = 500;
  frame->Attr.Style = WS_OVERLAPPEDWINDOW;
  frame->Create();
  QWidget* window = WidgetOf(frame->GetHandle());
  EXPECT_EQ(window->size(), QSize(700, 500));
  EXPECT_NE(window->minimumSize(), window->maximumSize());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  delete frame;
}

TEST(DialogTemplate, MissingTemplateIsNamedInTheError) {
  TDialog dialog(nullptr, "NO_SUCH_DIALOG");
  try {
    dialog.Create();
    FAIL() << "no exception";
  } catch (const TXOwl& x) {
    EXPECT_NE(x.why().find("NO_SUCH_DIALOG"), std::string::npos) << x.why();
  }
  EXPECT_EQ(dialog.GetHandle(), nullptr);
}

// Two tables with the same names: the later registration wins.
constexpr std::array<TDialogItem, 0> kNoItems{};
constexpr TDialogTemplate kEarlierDialog{0, 0, 0, 0, 10, 10, "earlier", 8, kNoItems};
constexpr TDialogTemplate kLaterDialog{0, 0, 0, 0, 10, 10, "later", 8, kNoItems};
constexpr std::array<const char*, 3> kDotXpm{{"1 1 1 1", "r c #FF0000", "r"}};
constexpr TIconImage kEarlierIcon{kDotXpm}, kLaterIcon{kDotXpm};
constexpr std::array<TDialogResource, 1> kEarlierDialogs{{{"SHADOWED", &kEarlierDialog}}};
constexpr std::array<TDialogResource, 1> kLaterDialogs{{{"SHADOWED", &kLaterDialog}}};
constexpr std::array<TIconResource, 1> kEarlierIcons{{{"SHADOWED", &kEarlierIcon}}};
constexpr std::array<TIconResource, 1> kLaterIcons{{{"SHADOWED", &kLaterIcon}}};
const TResourceRegistrar earlier{TResourceTable{kEarlierDialogs, kEarlierIcons}};
const TResourceRegistrar later{TResourceTable{kLaterDialogs, kLaterIcons}};

TEST(Resources, ALaterTableWinsOverAnEarlierOne) {
  const TModule module("resources");
  ASSERT_NE(module.FindDialog("SHADOWED"), nullptr);
  EXPECT_STREQ(module.FindDialog("SHADOWED")->caption, "later");
  EXPECT_EQ(module.FindIcon("SHADOWED"), &kLaterIcon);
}

}  // namespace
