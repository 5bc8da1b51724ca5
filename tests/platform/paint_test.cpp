// SPDX-License-Identifier: MIT
// Paint requests come only when the window system needs the program to
// paint (first showing, restore, Invalidate), through Find and the response
// table; everything else is served from the kept pixels.

#include "platform/application.h"
#include "platform/dc.h"
#include "platform/testing.h"
#include "tests/platform/fixture.h"

#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <map>

namespace {

using curvata::testing::MessageBoxWatcher;
using curvata::testing::ProcessEvents;
using curvata::testing::WidgetOf;

// A class with a table of its own still finds its bases' entries: the table
// brings a Find that searches its own rows, then the base's lookup.
class TDerivedDialog : public TRecordingDialog {
  DECLARE_RESPONSE_TABLE(TDerivedDialog);
};

DEFINE_RESPONSE_TABLE1(TDerivedDialog, TRecordingDialog)
END_RESPONSE_TABLE;

TEST(ResponseTable, FindSearchesOwnEntriesThenTheBases) {
  TDerivedDialog derived;
  TEventHandler::TEventInfo info(WM_PAINT);
  ASSERT_TRUE(derived.Find(info));
  EXPECT_EQ(info.Object, &derived);
  EXPECT_TRUE(derived.Dispatch(WM_PAINT));
  EXPECT_EQ(derived.paints, 1);
  EXPECT_FALSE(derived.Dispatch(BM_GETCHECK)) << "no table holds it";
}

// What Qt repaints, widget by widget, while it is alive.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* window) {
    window->installEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      painted[watched] += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  std::map<QObject*, QRegion> painted;
};

TEST_F(DialogTest, FirstShowingAsksForOnePaint) {
  EXPECT_EQ(dialog->paints, 1);
  ProcessEvents();
  EXPECT_EQ(dialog->paints, 1) << "answered requests do not come again";
}

TEST_F(DialogTest, InvalidateAsksOnceWhilePending) {
  dialog->Invalidate();
  dialog->Invalidate();
  dialog->Invalidate();
  ProcessEvents();
  EXPECT_EQ(dialog->paints, 2);
}

TEST_F(DialogTest, RestoreFromMinimisedAsksForPaint) {
  QWidget* window = WidgetOf(frame->GetHandle());
  window->showMinimized();
  ProcessEvents();
  window->showNormal();
  ProcessEvents();
  EXPECT_EQ(dialog->paints, 2);
}

TEST_F(DialogTest, HandlerWithoutPaintDCHasStillAnswered) {
  dialog->paintDC = false;
  dialog->Invalidate();
  ProcessEvents();
  ProcessEvents();
  EXPECT_EQ(dialog->paints, 2);
}

struct Uncovering {
  const char* name;
  void (*act)(DialogTest& test, QWidget* frame);
};

const Uncovering kUncoverings[] = {
    {"window over it closed",
     [](DialogTest&, QWidget* frame) {
       QWidget cover;
       cover.setGeometry(frame->geometry());
       cover.show();
       ProcessEvents();
       cover.close();
     }},
    {"frame moved",
     [](DialogTest&, QWidget* frame) { frame->move(frame->pos() + QPoint(40, 30)); }},
    {"frame hidden and shown", [](DialogTest&, QWidget* frame) {
       frame->hide();
       ProcessEvents();
       frame->show();
     }},
    {"message box closed", [](DialogTest& test, QWidget*) {
       TApplication app("box owner");
       MessageBoxWatcher watcher;
       app.MessageBox(test.DialogHandle(), "text", "caption");
     }},
};

TEST_F(DialogTest, UncoveringIsServedFromTheKeptPixels) {
  QWidget* window = WidgetOf(frame->GetHandle());
  for (const Uncovering& u : kUncoverings) {
    SCOPED_TRACE(u.name);
    u.act(*this, window);
    ProcessEvents();
    EXPECT_EQ(dialog->paints, 1);
  }
}

// The handler's TPaintDC answers its request, so an Invalidate while the
// handler's message box is open brings a new request, delivered inside it.
TEST_F(DialogTest, InvalidateDuringTheHandlerBringsANestedRequest) {
  TApplication app("box owner");
  MessageBoxWatcher watcher;
  watcher.onOpen = [this](int index) {
    if (index != 0) return;
    dialog->Invalidate();
    ProcessEvents();
  };
  dialog->onPaint = [&] { app.MessageBox(dialog->GetHandle(), "from paint", "Paint"); };
  dialog->Invalidate();
  ProcessEvents();
  EXPECT_EQ(dialog->deepestPaint, 2);
  EXPECT_EQ(dialog->paints, 3);
  EXPECT_EQ(watcher.boxes().size(), 2u);
}

// What a surface drew is on screen once control is back in an event loop,
// here the message box's.
TEST_F(DialogTest, DrawingIsOnScreenWhileAMessageBoxIsOpen) {
  TApplication app("box owner");
  MessageBoxWatcher watcher;
  QImage screen;
  QWidget* window = WidgetOf(frame->GetHandle());
  watcher.onOpen = [&](int) { screen = window->screen()->grabWindow(window->winId()).toImage(); };
  {
    TClientDC dc(dialog->GetHandle());
    dc.SelectObject(TBrush(TColor(255, 0, 0)));
    Rectangle(dc, 10, 10, 60, 40);
    app.MessageBox(dialog->GetHandle(), "drawn", "Check");
  }
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(screen.pixel(30, 20), qRgb(255, 0, 0));
  EXPECT_EQ(watcher.boxes().at(0).ownerPixels.pixel(30, 20), qRgb(255, 0, 0));
}

// Only what the drawing calls touched reaches the screen: the plot's
// rectangle, not the whole dialog and its controls, and no paint request.
TEST_F(DialogTest, DrawingRepaintsOnlyWhatItTouched) {
  QWidget* client = WidgetOf(DialogHandle());
  PaintRecorder recorder(client);
  {
    TClientDC dc(DialogHandle());
    dc.SelectObject(TBrush(TColor(255, 0, 0)));
    Rectangle(dc, 10, 10, 60, 40);
    MoveToEx(dc, 20, 20);
    LineTo(dc, 50, 30);  // inside the rectangle
    MoveToEx(dc, 100, 5);
    LineTo(dc, 140, 5);
  }
  ProcessEvents();
  EXPECT_EQ(recorder.painted[client], QRegion(10, 10, 50, 30) + QRegion(100, 5, 40, 1));
  EXPECT_EQ(recorder.painted.size(), 1u) << "no control was repainted";
  EXPECT_EQ(dialog->paints, 1);
}

// A message box opening over a drawing puts the drawn part on screen, and
// only that part: the rest comes from the pixels already there.
TEST_F(DialogTest, OnlyTheDamageIsRepaintedWhenAMessageBoxOpens) {
  QWidget* client = WidgetOf(DialogHandle());
  TApplication app("box owner");
  MessageBoxWatcher watcher;
  QRegion paintedBeforeBox;
  PaintRecorder recorder(client);
  watcher.onOpen = [&](int) { paintedBeforeBox = recorder.painted[client]; };
  {
    TClientDC dc(DialogHandle());
    Rectangle(dc, 200, 20, 260, 50);
    app.MessageBox(DialogHandle(), "drawn", "Check");
  }
  EXPECT_EQ(paintedBeforeBox, QRegion(200, 20, 60, 30));
  EXPECT_EQ(dialog->paints, 1);
}

}  // namespace
