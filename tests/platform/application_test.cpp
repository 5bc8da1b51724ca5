// SPDX-License-Identifier: MIT
// The application: Run until the main window closes, the show state, the
// message box, and the report of an escaped exception.

#include "platform/application.h"
#include "platform/testing.h"
#include "tests/platform/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

using curvata::testing::MessageBoxWatcher;
using curvata::testing::ProcessEvents;
using curvata::testing::WidgetOf;

class TTestApp : public TApplication {
 public:
  TTestApp() : TApplication("Test app") {}
  void InitMainWindow() override {
    client = new TRecordingDialog;
    auto* frame = new TFrameWindow(nullptr, GetName(), client, true);
    frame->Attr.Style = WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
    SetMainWindow(frame);
  }
  TRecordingDialog* client = nullptr;
};

struct CloseCase {
  const char* name;
  void (*close)(TTestApp& app);
};

const CloseCase kCloses[] = {
    {"close button", [](TTestApp& app) { WidgetOf(app.GetMainWindow()->GetHandle())->close(); }},
    {"client's CloseWindow", [](TTestApp& app) {
       app.client->onCommand = [&app](const Recorded& r) {
         if (r.id == kRedrawId) app.client->CloseWindow(0);
       };
       curvata::testing::Click(curvata::testing::DlgItem(app.client->GetHandle(), kRedrawId));
     }},
};

TEST(Application, RunReturnsOnceTheFrameCloses) {
  for (const CloseCase& c : kCloses) {
    SCOPED_TRACE(c.name);
    TTestApp app;
    QTimer::singleShot(0, [&app, &c] { c.close(app); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetMainWindow()->GetHandle(), nullptr);
    EXPECT_EQ(app.client->GetHandle(), nullptr);
  }
  ProcessEvents();
}

TEST(Application, IsTheModuleAndOwnsItsWindows) {
  QPointer<QWidget> frameWidget, editWidget;
  {
    TTestApp app;
    EXPECT_EQ(::Module, &app);
    EXPECT_STREQ(app.GetName(), "Test app");
    app.InitInstance();
    ProcessEvents();
    frameWidget = WidgetOf(app.GetMainWindow()->GetHandle());
    editWidget = WidgetOf(app.client->Edit->GetHandle());
    EXPECT_TRUE(frameWidget->isVisible());
    EXPECT_EQ(frameWidget->windowTitle(), "Test app");
    EXPECT_TRUE(editWidget->hasFocus()) << "the user can type at once";
    EXPECT_EQ(app.client->paints, 1);
  }
  EXPECT_EQ(::Module, nullptr);
  EXPECT_TRUE(frameWidget.isNull());
  EXPECT_TRUE(editWidget.isNull());
}

TEST(Application, ShowsTheFrameAsTheStartValuesSay) {
  TApplication::InitCmdShow(SW_SHOWMINIMIZED);
  TTestApp app;
  app.InitInstance();
  TApplication::InitCmdShow(SW_SHOWNORMAL);
  ProcessEvents();
  EXPECT_TRUE(WidgetOf(app.GetMainWindow()->GetHandle())->isMinimized());
}

TEST(Application, MissingTemplateFailsTheStart) {
  class TBrokenApp : public TApplication {
   public:
    TBrokenApp() : TApplication("Broken") {}
    void InitMainWindow() override {
      SetMainWindow(new TFrameWindow(nullptr, "Broken", new TDialog(nullptr, "MISSING"), true));
    }
  } app;
  EXPECT_THROW(app.Run(), TXOwl);
}

struct BoxClose {
  const char* name;
  void (*close)(QMessageBox& box);
};

const BoxClose kBoxCloses[] = {
    {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
    {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
    {"OK button", [](QMessageBox& box) { box.buttons().at(0)->click(); }},
    {"close button", [](QMessageBox& box) { box.close(); }},
};

TEST_F(DialogTest, MessageBoxIsModalPlainAndEndsHoweverItIsClosed) {
  TApplication app("box owner");
  for (const BoxClose& c : kBoxCloses) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_TRUE(box->isModal());
      EXPECT_EQ(box->parentWidget(), WidgetOf(frame->GetHandle()));
      EXPECT_EQ(box->windowTitle(), "<i>Caption</i>");
      EXPECT_EQ(box->text(), "<b>No ')'</b>");
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
      ASSERT_EQ(box->buttons().size(), 1);
      EXPECT_TRUE(box->buttons().at(0)->icon().isNull());
      c.close(*box);
    });
    EXPECT_EQ(app.MessageBox(dialog->GetHandle(), "<b>No ')'</b>", "<i>Caption</i>", MB_OK), IDOK);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

struct OwnerAction {
  const char* name;
  void (*act)(DialogTest& test, QWidget* owner);
};

const OwnerAction kOwnerActions[] = {
    {"click on the owner",
     [](DialogTest& test, QWidget*) { curvata::testing::Click(test.Item(kEditId)); }},
    {"owner activated", [](DialogTest&, QWidget* owner) { owner->activateWindow(); }},
    {"owner raised", [](DialogTest&, QWidget* owner) {
       owner->raise();
       owner->activateWindow();
     }},
};

// The box stays above its owner and takes the keyboard back, so Escape still
// reaches it, whatever happens to the owner meanwhile.
TEST_F(DialogTest, MessageBoxTakesTheFocusBackFromItsOwner) {
  TApplication app("box owner");
  QWidget* owner = WidgetOf(frame->GetHandle());
  for (const OwnerAction& c : kOwnerActions) {
    SCOPED_TRACE(c.name);
    bool active = false, closedByEscape = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      c.act(*this, owner);
      ProcessEvents();
      active = QApplication::activeWindow() == box;
      curvata::testing::PressKey(Qt::Key_Escape);
      closedByEscape = !box->isVisible();
      if (box->isVisible()) box->done(0);
    });
    app.MessageBox(dialog->GetHandle(), "text", "caption");
    EXPECT_TRUE(active);
    EXPECT_TRUE(closedByEscape);
    ProcessEvents();
    for (const Recorded& r : dialog->commands) EXPECT_NE(r.id, IDCANCEL) << "Escape reached the owner";
    dialog->commands.clear();
  }
}

TEST_F(DialogTest, PaintRequestsGoOnWhileAMessageBoxIsOpen) {
  TApplication app("box owner");
  MessageBoxWatcher watcher;
  int paintsWhileOpen = 0;
  watcher.onOpen = [&](int) {
    ProcessEvents();
    paintsWhileOpen = dialog->paints;
  };
  dialog->Invalidate();
  app.MessageBox(dialog->GetHandle(), "text", "caption");
  EXPECT_EQ(paintsWhileOpen, 2);
}

struct ExceptionCase {
  const char* caption;
  const char* expectedCaption;
};

TEST(Application, EscapedExceptionIsReportedOnStderrAndInABox) {
  const ExceptionCase cases[] = {{nullptr, "Unhandled exception"}, {"Start-up", "Start-up"}};
  for (const ExceptionCase& c : cases) {
    MessageBoxWatcher watcher;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(HandleGlobalException(TXOwl("dialog template \"X\" not found"), c.caption), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The offscreen platform may add its own notes after the line.
    EXPECT_EQ(err.substr(0, err.find('\n') + 1), "curvata: dialog template \"X\" not found\n");
    ASSERT_EQ(watcher.boxes().size(), 1u);
    EXPECT_EQ(watcher.boxes()[0].caption, c.expectedCaption);
    EXPECT_EQ(watcher.boxes()[0].text, "dialog template \"X\" not found");
  }
}

}  // namespace
