// SPDX-License-Identifier: MIT
// The application: Run until the main window closes, the show state, the
// message box, and the report of an escaped exception.

#include "platform/application.h"
#include "platform/testing.h"
#include "tests/platform/fixture.h"

namespace {

using curvata::testing::Exists;
using curvata::testing::IsVisible;
using curvata::testing::Key;
using curvata::testing::MessageBoxWatcher;
using curvata::testing::ProcessEvents;

// One way to close the main window. The test posts close before it calls Run, so the action runs
// from Run's loop, once the windows it reaches for are there.
struct CloseCase {
  const char* name;
  void (*close)(TRecordingApp& app);
};

const CloseCase kCloses[] = {
    {"close button",
     [](TRecordingApp& app) { curvata::testing::PressCloseButton(app.GetMainWindow()->GetHandle()); }},
    {"client's CloseWindow", [](TRecordingApp& app) {
       // The handler outlives this function. It may still capture app by reference, because app
       // names the test's own object, which lives until Run has returned.
       app.client->onCommand = [&app](const Recorded& r) {
         if (r.id == kRedrawId) app.client->CloseWindow(0);
       };
       // The click only sends kRedrawId; the handler set above then closes the client from inside
       // its own command.
       curvata::testing::Click(curvata::testing::DlgItem(app.client->GetHandle(), kRedrawId));
     }},
};

TEST(Application, RunReturnsOnceTheFrameCloses) {
  for (const CloseCase& c : kCloses) {
    SCOPED_TRACE(c.name);
    TRecordingApp app;
    // Run blocks until the frame closes, so the closing has to be queued first. Both captured
    // references stay valid for as long as Run lasts.
    curvata::testing::Post([&app, &c] { c.close(app); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetMainWindow()->GetHandle(), nullptr);
    EXPECT_EQ(app.client->GetHandle(), nullptr);
  }
  // The last app is destroyed by now. Events still queued for its windows are handled here and not
  // in the middle of a later test.
  ProcessEvents();
}

// That the toolkit's own objects go with the windows is the backend tests'.
TEST(Application, IsTheModuleAndOwnsItsWindows) {
  // Declared outside the block so that the handle values can still be looked up after the app is
  // gone.
  HWND frame = nullptr, edit = nullptr;
  {
    TRecordingApp app;
    EXPECT_EQ(::Module, &app);
    EXPECT_STREQ(app.GetName(), "Test app");
    app.InitInstance();
    ProcessEvents();
    frame = app.GetMainWindow()->GetHandle();
    edit = app.client->Edit->GetHandle();
    EXPECT_TRUE(IsVisible(frame));
    EXPECT_EQ(curvata::testing::WindowTitle(frame), "Test app");
    EXPECT_EQ(curvata::testing::FocusedHandle(), edit) << "the user can type at once";
    EXPECT_EQ(app.client->paints, 1);
  }
  EXPECT_EQ(::Module, nullptr);
  EXPECT_FALSE(Exists(frame));
  EXPECT_FALSE(Exists(edit));
}

TEST(Application, ShowsTheFrameAsTheStartValuesSay) {
  // A static value that outlasts the app, so it is set before InitInstance reads it.
  TApplication::InitCmdShow(SW_SHOWMINIMIZED);
  TRecordingApp app;
  app.InitInstance();
  // Put back before the first check, so that later tests in this process start with a normal
  // window.
  TApplication::InitCmdShow(SW_SHOWNORMAL);
  ProcessEvents();
  EXPECT_TRUE(curvata::testing::IsMinimized(app.GetMainWindow()->GetHandle()));
}

TEST(Application, MissingTemplateFailsTheStart) {
  class TBrokenApp : public TApplication {
   public:
    TBrokenApp() : TApplication("Broken") {}
    void InitMainWindow() override {
      SetMainWindow(new TFrameWindow(nullptr, "Broken", new TDialog(nullptr, "MISSING"), true));
    }
  } app;
  // The failure has to leave Run as an exception; a returned exit code would not pass.
  EXPECT_THROW(app.Run(), TXOwl);
}

struct OwnerAction {
  const char* name;
  void (*act)(DialogTest& test, HWND owner);
};

const OwnerAction kOwnerActions[] = {
    {"click on the owner",
     [](DialogTest& test, HWND) { curvata::testing::Click(test.Item(kEditId)); }},
    {"owner activated", [](DialogTest&, HWND owner) { curvata::testing::Activate(owner); }},
    {"owner raised", [](DialogTest&, HWND owner) {
       curvata::testing::Raise(owner);
       curvata::testing::Activate(owner);
     }},
};

// The box stays above its owner and takes the keyboard back, so Escape still
// reaches it, whatever happens to the owner meanwhile.
TEST_F(DialogTest, MessageBoxTakesTheFocusBackFromItsOwner) {
  TApplication app("box owner");
  // The box is opened on the dialog, but activating and raising are done to the frame around it.
  const HWND owner = frame->GetHandle();
  for (const OwnerAction& c : kOwnerActions) {
    SCOPED_TRACE(c.name);
    MessageBoxWatcher watcher;
    bool active = false, closedByEscape = false;
    // Runs while MessageBox below has not yet returned, so the results go into flags that are
    // checked afterwards.
    watcher.onOpen = [&](int index) {
      c.act(*this, owner);
      ProcessEvents();
      // Read before Escape is pressed, since a closed box can no longer be active.
      active = watcher.IsActive(index);
      curvata::testing::PressKey(Key::Escape);
      closedByEscape = !watcher.IsOpen(index);
    };
    app.MessageBox(dialog->GetHandle(), "text", "caption");
    EXPECT_EQ(watcher.boxes().size(), 1u);
    EXPECT_TRUE(active);
    EXPECT_TRUE(closedByEscape);
    ProcessEvents();
    for (const Recorded& r : dialog->commands) EXPECT_NE(r.id, IDCANCEL) << "Escape reached the owner";
    // The cases share one dialog; without this, commands from one would be checked again in the
    // next.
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
  // Nothing processes events between this request and the box, so the repaint has to happen while
  // the box is open.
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
    // If the output has no newline, find gives npos and npos + 1 wraps to 0; the comparison below
    // then sees an empty string and fails.
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The offscreen platform may add its own notes after the line.
    EXPECT_EQ(err.substr(0, err.find('\n') + 1), "curvata: dialog template \"X\" not found\n");
    // Stops here on a wrong count, because the next lines index the first box.
    ASSERT_EQ(watcher.boxes().size(), 1u);
    EXPECT_EQ(watcher.boxes()[0].caption, c.expectedCaption);
    EXPECT_EQ(watcher.boxes()[0].text, "dialog template \"X\" not found");
  }
}

}  // namespace
