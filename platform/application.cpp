// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include "platform/framewindow.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/windowimpl.h"

#include <QApplication>
#include <QEventLoop>

#include <cstdio>

namespace {

struct StartValues {
  int cmdShow = SW_SHOWNORMAL;
  std::string cmdLine;
};

StartValues& Start() {
  static StartValues values;
  return values;
}

}  // namespace

// The running message loop, which the main window's destruction ends.
struct TApplication::Loop {
  QEventLoop* running = nullptr;
  bool mainClosed = false;
};

TApplication::TApplication(const char* name, TModule*& gModule, std::nullptr_t)
    : TModule(name), loop_(std::make_unique<Loop>()) {
  gModule = this;
}

TApplication::~TApplication() {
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
  if (!mainWindow_) throw TXOwl("the application has no main window");
  mainWindow_->Create();
  mainWindow_->Show(Start().cmdShow);
}

int TApplication::MessageLoop() {
  if (!mainWindow_ || !mainWindow_->GetHandle() || loop_->mainClosed) return 0;
  QEventLoop loop;
  loop_->running = &loop;
  const int status = loop.exec();
  loop_->running = nullptr;
  return status;
}

void TApplication::InitMainWindow() {}

void TApplication::SetMainWindow(TFrameWindow* window) {
  if (mainWindow_ == window) return;
  if (mainWindow_) mainWindow_->GetImpl().onDestroyed = nullptr;
  mainWindow_ = window;
  loop_->mainClosed = false;
  if (window) window->GetImpl().onDestroyed = [this] { MainWindowDestroyed(); };
}

TFrameWindow* TApplication::GetMainWindow() const { return mainWindow_; }

void TApplication::MainWindowDestroyed() {
  loop_->mainClosed = true;
  if (loop_->running) loop_->running->exit(0);
}

int TApplication::MessageBox(HWND owner, const char* text, const char* caption, unsigned) {
  return curvata::qt::ShowMessageBox(owner, curvata::qt::FromText(text),
                                     curvata::qt::FromText(caption));
}

int HandleGlobalException(const xmsg& x, const char* caption, const char*) {
  std::fprintf(stderr, "curvata: %s\n", x.why().c_str());
  std::fflush(stderr);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    curvata::qt::ShowMessageBox(nullptr, curvata::qt::FromText(x.why().c_str()),
                                curvata::qt::FromText(caption ? caption : "Unhandled exception"));
  return 1;
}
