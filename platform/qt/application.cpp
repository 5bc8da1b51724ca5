// SPDX-License-Identifier: MIT
// The Qt backend's application: the main event loop and the fatal box.
#include "platform/qt/messagebox.h"
#include "platform/qt/native.h"

#include <QApplication>
#include <QEventLoop>

namespace curvata::backend {
namespace {

QEventLoop* running = nullptr;

}  // namespace

int RunMessageLoop() {
  QEventLoop loop;
  QEventLoop* outer = std::exchange(running, &loop);
  const int status = loop.exec();
  running = outer;
  return status;
}

void QuitMessageLoop(int status) {
  if (running) running->exit(status);
}

int ShowMessageBox(HWND owner, const char* text, const char* caption) {
  return qt::ShowMessageBox(owner, qt::FromText(text), qt::FromText(caption));
}

void ShowFatalBox(const char* text, const char* caption) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    qt::ShowMessageBox(nullptr, qt::FromText(text), qt::FromText(caption));
}

}  // namespace curvata::backend
