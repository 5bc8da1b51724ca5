// SPDX-License-Identifier: MIT
// The process entry: makes the QApplication (which takes Qt's own arguments),
// hands the start-up values to the framework and runs the program's OwlMain.
// When the program cannot start (no display, a display it cannot paint on,
// any other failure of Qt's start) it says why in one line and exits with
// status 2; an exception that escapes OwlMain is reported and gives status 1.

#include "platform/application.h"
#include "platform/appinfo.h"

#include <QApplication>
#include <QByteArray>
#include <QScreen>
#include <QString>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kNoDisplay[] = "cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
// Below this colour depth Qt has no paint engine for the screen's windows.
constexpr int kLeastDepth = 16;

[[noreturn]] void ExitCannotStart(const QByteArray& why) {
  std::fprintf(stderr, "curvata: %s\n", why.constData());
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

// Messages from the QApplication's construction: held back, so that a start
// that fails ends in our one line and nothing else.
struct HeldMessage {
  QtMsgType type;
  QByteArray category, file, function;
  int line;
  QString text;
};

std::vector<HeldMessage>* held = nullptr;

// Qt's start failed: a display it could not reach, or whatever Qt gave as
// the reason. Its fatal text is generic; the plugin's own note says more.
[[noreturn]] void ExitStartFailed(const QString& fatal) {
  for (const HeldMessage& message : *held)
    if (message.text.contains(QLatin1String("could not connect to display")) ||
        message.text.contains(QLatin1String("Failed to create wl_display")))
      ExitCannotStart(kNoDisplay);
  for (const HeldMessage& message : *held)
    if (message.category == "qt.qpa.plugin" && message.type != QtInfoMsg)
      ExitCannotStart(message.text.section('\n', 0, 0).toLocal8Bit());
  ExitCannotStart(fatal.section('\n', 0, 0).toLocal8Bit());
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) ExitStartFailed(text);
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

// The Fusion style would crash painting on a screen Qt has no engine for.
void CheckColourDepth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || screen->depth() >= kLeastDepth) return;
  ExitCannotStart(QByteArray("the display's colour depth (") + QByteArray::number(screen->depth()) +
                  " bits) is not supported; " + QByteArray::number(kLeastDepth) +
                  " or more are needed");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (DisplayMissing(argc, argv)) ExitCannotStart(kNoDisplay);

  // Name and desktop id before the QApplication, which hands them to the window
  // system (WM_CLASS, app_id). No display name: every title stays as it is.
  QApplication::setApplicationName(QString::fromLatin1(curvata::kAppName));
  QApplication::setApplicationVersion(QString::fromLatin1(curvata::kAppVersion));
  QApplication::setDesktopFileName(QString::fromLatin1(curvata::kAppId));

  std::vector<HeldMessage> messages;
  held = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
  QApplication application(argc, argv);
  CheckColourDepth();
  qInstallMessageHandler(previous);
  if (previous) ReplayHeldMessages(previous);
  held = nullptr;

  TApplication::InitCmdLine(JoinedArguments(argc, argv));
  TApplication::InitCmdShow(SW_SHOWNORMAL);
  // The framework's own exceptions and any other one end the same way.
  try {
    return OwlMain(argc, argv);
  } catch (const xmsg& x) {
    return HandleGlobalException(x, nullptr, nullptr);
  } catch (const std::exception& e) {
    return HandleGlobalException(xmsg(e.what()), nullptr, nullptr);
  } catch (...) {
    return HandleGlobalException(xmsg("an unknown exception"), nullptr, nullptr);
  }
}
