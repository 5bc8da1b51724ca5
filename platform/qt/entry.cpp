// SPDX-License-Identifier: MIT
// The process entry: makes the QApplication (which takes Qt's own arguments),
// hands the start-up values to the framework and runs the program's OwlMain.
// When the program cannot start (no display, a display it cannot paint on,
// any other failure of Qt's start) it says why in one line and exits with
// status 2; an exception that escapes OwlMain is reported and gives status 1.

#include "platform/application.h"
#include "platform/entry.h"
#include "platform/appinfo.h"

#include <QApplication>
#include <QBackingStore>
#include <QByteArray>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kNoDisplay[] = "cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
// From this colour depth up Qt paints on every screen; below it, Qt is asked.
constexpr int kSureDepth = 24;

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

// Nothing names a display: no DISPLAY, no WAYLAND_DISPLAY, no "-display x".
bool DisplayMissing(int argc, char* argv[]) {
  const QByteArray platform = PlatformName(argc, argv);
  const bool needsDisplay =
      platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
  bool named = !qEnvironmentVariableIsEmpty("DISPLAY") ||
               !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  for (int i = 1; i + 1 < argc; ++i) {
    const QByteArray arg(argv[i]);
    named = named || arg == "-display" || arg == "--display";
  }
  return needsDisplay && !named;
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

// The displays Qt's plugins could not reach, as their notes name them: xcb
// names its display (empty when DISPLAY is not set), Wayland's says nothing,
// so its name is the one libwayland looks for.
QStringList UnreachedDisplays() {
  static const QLatin1String kXcbNote("could not connect to display");
  QStringList displays;
  for (const HeldMessage& message : *held) {
    if (message.text.startsWith(QLatin1String("Failed to create wl_display"))) {
      displays += QLatin1String("the Wayland display ") +
                  qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    } else if (message.text.startsWith(kXcbNote)) {
      const QString name = message.text.mid(kXcbNote.size()).trimmed();
      if (!name.isEmpty()) displays += QLatin1String("the X display ") + name;
    }
  }
  return displays;
}

// "Could not find the Qt platform plugin "bogus" in """: the name asked for.
QString MissingPlatform() {
  static const QLatin1String kNote("Could not find the Qt platform plugin \"");
  for (const HeldMessage& message : *held)
    if (message.category == "qt.qpa.plugin" && message.text.startsWith(kNote)) {
      const QString rest = message.text.mid(kNote.size());
      return rest.left(rest.indexOf(QLatin1Char('"')));
    }
  return {};
}

// The fatal text's "Available platform plugins are: a, b, c." as "a, b, c".
QString AvailablePlatforms(const QString& fatal) {
  static const QLatin1String kList("Available platform plugins are:");
  const qsizetype at = fatal.indexOf(kList);
  if (at < 0) return {};
  QString list = fatal.mid(at + kList.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
  if (list.endsWith(QLatin1Char('.'))) list.chop(1);
  return list;
}

// Qt's start failed: a display it could not reach, a platform it does not
// have, or whatever Qt gave as the reason. Its fatal text is generic; the
// plugins' own notes say more.
[[noreturn]] void ExitStartFailed(const QString& fatal) {
  bool display_failed = false;
  for (const HeldMessage& message : *held)
    display_failed = display_failed ||
                     message.text.startsWith(QLatin1String("could not connect to display")) ||
                     message.text.startsWith(QLatin1String("Failed to create wl_display"));
  if (display_failed) {
    const QStringList displays = UnreachedDisplays();
    if (displays.isEmpty()) ExitCannotStart(kNoDisplay);
    ExitCannotStart(("cannot open " + displays.join(QLatin1String(" or "))).toLocal8Bit());
  }

  const QString missing = MissingPlatform();
  if (!missing.isEmpty()) {
    QString line =
        QLatin1String("the Qt platform \"") + missing + QLatin1String("\" is not available");
    const QString available = AvailablePlatforms(fatal);
    if (!available.isEmpty()) line += QLatin1String("; the available ones are ") + available;
    ExitCannotStart(line.toLocal8Bit());
  }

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

// Whether Qt has a paint engine for a window on the screen: Qt knows an image
// format for 15- and 16-bit TrueColor, none for an 8-bit palette. Asked of a
// 1 x 1 window that is never shown, where the screen's depth leaves a doubt.
bool QtPaintsOn(QScreen& screen) {
  if (screen.depth() >= kSureDepth) return true;
  QWindow window(&screen);
  window.resize(1, 1);
  window.create();
  QBackingStore store(&window);
  store.resize(QSize(1, 1));
  store.beginPaint(QRegion(0, 0, 1, 1));
  const bool paints = store.paintDevice()->paintEngine() != nullptr;
  store.endPaint();
  return paints;
}

// The Fusion style would crash painting on a screen Qt has no engine for.
void CheckColourDepth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || QtPaintsOn(*screen)) return;
  ExitCannotStart(QByteArray("the display's colour depth (") + QByteArray::number(screen->depth()) +
                  " bits) is not supported: Qt cannot paint on it");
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

  return curvata::RunOwlMain(argc, argv, SW_SHOWNORMAL, JoinedArguments(argc, argv));
}
