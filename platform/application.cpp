// SPDX-License-Identifier: MIT
// TApplication: the start-up values, Run's two halves around the backend's
// message loop, the main window's ownership, and the last word on an
// exception that ended the program.
#include "platform/application.h"

#include "platform/backend.h"
#include "platform/framewindow.h"
#include "platform/windowimpl.h"

#include <cstdio>

namespace {

struct StartValues {
  int cmdShow = SW_SHOWNORMAL;
  std::string cmdLine;
};

// The values live in a function-local static, built on first use, so the start-up setters work
// before an application object exists.
StartValues& Start() {
  static StartValues values;
  return values;
}

}  // namespace

// The state of the message loop, which the main window's destruction ends.
struct TApplication::Loop {
  bool running = false;
  bool mainClosed = false;
};

TApplication::TApplication(const char* name, TModule*& gModule, std::nullptr_t)
    : TModule(name), loop_(std::make_unique<Loop>()) {
  gModule = this;
}

TApplication::~TApplication() {
  // The callback captures this application, so it is detached first: deleting the window here must
  // not count as the user closing it.
  if (mainWindow_) mainWindow_->GetImpl().onDestroyed = nullptr;
  delete mainWindow_;
}

void TApplication::InitCmdShow(int cmdShow) { Start().cmdShow = cmdShow; }
void TApplication::InitCmdLine(const std::string& cmdLine) { Start().cmdLine = cmdLine; }
const std::string& TApplication::GetInitCmdLine() { return Start().cmdLine; }

int TApplication::Run() {
  InitInstance();
  return MessageLoop();
}

void TApplication::InitInstance() {
  InitMainWindow();
  // The base InitMainWindow does nothing, so without an override or an earlier SetMainWindow the
  // run ends here.
  if (!mainWindow_) throw TXOwl("the application has no main window");
  mainWindow_->Create();
  mainWindow_->Show(Start().cmdShow);
}

int TApplication::MessageLoop() {
  // With no live main window nothing would later call QuitMessageLoop, so the loop is not entered
  // and the status is 0.
  if (!mainWindow_ || !mainWindow_->GetHandle() || loop_->mainClosed) return 0;
  loop_->running = true;
  const int status = curvata::backend::RunMessageLoop();
  loop_->running = false;
  return status;
}

void TApplication::InitMainWindow() {}

void TApplication::SetMainWindow(TFrameWindow* window) {
  // Setting the same window again keeps its callback and the mainClosed flag as they are.
  if (mainWindow_ == window) return;
  if (mainWindow_) mainWindow_->GetImpl().onDestroyed = nullptr;
  mainWindow_ = window;
  loop_->mainClosed = false;
  if (window) window->GetImpl().onDestroyed = [this] { MainWindowDestroyed(); };
}

TFrameWindow* TApplication::GetMainWindow() const { return mainWindow_; }

// Null when the process's module is unset or is not an application.
TApplication* TWindow::GetApplication() const { return dynamic_cast<TApplication*>(::Module); }

// Closing before the loop runs only leaves the flag, which MessageLoop checks on entry; during the
// loop it also quits with status 0.
void TApplication::MainWindowDestroyed() {
  loop_->mainClosed = true;
  if (loop_->running) curvata::backend::QuitMessageLoop(0);
}

int TApplication::MessageBox(HWND owner, const char* text, const char* caption, unsigned) {
  return curvata::backend::ShowMessageBox(owner, text ? text : "", caption ? caption : "");
}

int HandleGlobalException(const xmsg& x, const char* caption, const char*) {
  // Printed and flushed before the box, which appears only where the toolkit is up.
  std::fprintf(stderr, "curvata: %s\n", x.why().c_str());
  std::fflush(stderr);
  curvata::backend::ShowFatalBox(x.why().c_str(), caption ? caption : "Unhandled exception");
  return 1;
}
