// SPDX-License-Identifier: MIT
// The process entry: makes the QApplication (which takes Qt's own arguments),
// hands the start-up values to the framework and runs the program's OwlMain.
// Without a display it says so in one line and exits with status 2.

#include "platform/application.h"
#include "platform/appinfo.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kNoDisplay[] =
    "curvata: cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)\n";

[[noreturn]] void ExitNoDisplay() {
  std::fputs(kNoDisplay, stderr);
  std::fflush(stderr);
  // Qt's fatal path would abort; leave without running anything more.
  _exit(2);
}

// The platform Qt will pick: "-platform x" wins over QT_QPA_PLATFORM.
QByteArray PlatformName(int argc, char* argv[]) {
  QByteArray name = qgetenv("QT_QPA_PLATFORM");
  for (int i = 1; i + 1 < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "-platform" || arg == "--platform") name = argv[i + 1];
  }
  const qsizetype colon = name.indexOf(':');  // "xcb:option" names xcb
  return colon < 0 ? name : name.left(colon);
}

bool DisplayMissing(int argc, char* argv[]) {
  const QByteArray platform = PlatformName(argc, argv);
  const bool needsDisplay =
      platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
  return needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Messages from the QApplication's construction: held back, so that a display
// that cannot be opened ends in our one line and nothing else.
struct HeldMessage {
  QtMsgType type;
  QByteArray category, file, function;
  int line;
  QString text;
};

std::vector<HeldMessage>* held = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) ExitNoDisplay();
  held->push_back(HeldMessage{type, context.category, context.file, context.function,
                              context.line, text});
}

void ReplayHeldMessages(QtMessageHandler handler) {
  for (const HeldMessage& message : *held) {
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    handler(message.type, context, message.text);
  }
}

std::string JoinedArguments(int argc, char* argv[]) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (DisplayMissing(argc, argv)) ExitNoDisplay();

  // Name and desktop id before the QApplication, which hands them to the window
  // system (WM_CLASS, app_id). No display name: every title stays as it is.
  QApplication::setApplicationName(QString::fromLatin1(curvata::kAppName));
  QApplication::setApplicationVersion(QString::fromLatin1(curvata::kAppVersion));
  QApplication::setDesktopFileName(QString::fromLatin1(curvata::kAppId));

  std::vector<HeldMessage> messages;
  held = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
  QApplication application(argc, argv);
  qInstallMessageHandler(previous);
  if (previous) ReplayHeldMessages(previous);
  held = nullptr;

  TApplication::InitCmdLine(JoinedArguments(argc, argv));
  TApplication::InitCmdShow(SW_SHOWNORMAL);
  try {
    return OwlMain(argc, argv);
  } catch (const xmsg& x) {
    return HandleGlobalException(x, nullptr, nullptr);
  }
}
