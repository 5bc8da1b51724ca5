// SPDX-License-Identifier: MIT
#include "platform/qt/windowimpl.h"

#include "platform/except.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/desktopidentity.h"
#include "platform/qt/handles.h"
#include "platform/qt/iconhandle.h"
#include "platform/qt/surfacewidget.h"

#include <QApplication>
#include <QMetaObject>

// Gives a window its Qt widget and handle, takes them away again, and turns paint and command
// requests into calls queued on the event loop. MakeSurface builds and places the widget and
// Attach then registers it; Release undoes both. RequestPaint and PostCommand record the request
// in the window's state and queue a call that later hands it to the window's own handlers. Such a
// handler may destroy the window, so each delivery keeps a weak copy of `alive` and tests it
// before touching a member again.
curvata::qt::SurfaceWidget* TWindow::Impl::MakeSurface(const TWindowAttr& attr,
                                                      const QString& title, HICON icon) {
  curvata::qt::RequireGui();
  WNDCLASS wndClass;
  self.GetWindowClass(wndClass);
  classIcon = icon ? icon : wndClass.hIcon;

  QWidget* parentWidget = parent ? curvata::qt::WidgetOf(parent->GetHandle()) : nullptr;
  auto* widget = new curvata::qt::SurfaceWidget(parentWidget);
  if (!parentWidget) {
    widget->setWindowFlags(curvata::qt::TopLevelFlags(attr.Style));
    widget->setWindowTitle(title);
    curvata::qt::MarkDesktopIdentity(widget);
  }
  // One CW_USEDEFAULT coordinate is enough to leave both to the window system.
  if (attr.X != CW_USEDEFAULT && attr.Y != CW_USEDEFAULT) widget->move(attr.X, attr.Y);
  if (attr.W != CW_USEDEFAULT && attr.H != CW_USEDEFAULT && attr.W > 0 && attr.H > 0)
    widget->resize(attr.W, attr.H);
  return widget;
}

void TWindow::Impl::Attach(QWidget* w) {
  widget = w;
  handle = curvata::qt::RegisterHandle(w, &self);
  if (classIcon) w->setWindowIcon(curvata::qt::IconOf(classIcon));
}

void TWindow::Impl::ForgetHandles() {
  for (TWindow* child : children) child->GetImpl().ForgetHandles();
  curvata::qt::UnregisterHandle(handle);
  for (HWND extra : extraHandles) curvata::qt::UnregisterHandle(extra);
  extraHandles.clear();
  handle = nullptr;
  paintPending = false;
  commands.clear();
  // A child's widget belongs to the parent's; it goes with that one.
  widget = nullptr;
}

void TWindow::Impl::Release(bool now) {
  // Taken first, because ForgetHandles clears `widget`.
  QPointer<QWidget> w = widget;
  ForgetHandles();
  // A second call finds the widget still waiting in `doomed`, so Release(true) after
  // Release(false) deletes it at once.
  if (!w) w = doomed;
  doomed = nullptr;
  if (!w) return;
  if (now) {
    delete w.data();
    return;
  }
  w->hide();
  doomed = w;
  w->deleteLater();
}

void TWindow::Impl::RequestPaint() {
  if (!handle || paintPending) return;
  paintPending = true;
  QMetaObject::invokeMethod(anchor.get(), [this] { DeliverPaint(); }, Qt::QueuedConnection);
}

void TWindow::Impl::RequestPaintTree() {
  RequestPaint();
  for (TWindow* child : children) child->GetImpl().RequestPaintTree();
}

void TWindow::Impl::DeliverPaint() {
  if (!handle || !paintPending) return;
  // If the count is 4 before and after the dispatch, the flag is cleared below; at 5 it stays as
  // the handler left it, so a new request made meanwhile is not lost.
  const unsigned before = paintDCs;
  const std::weak_ptr<char> token = alive;
  self.Dispatch(WM_PAINT);
  if (token.expired()) return;
  // A handler that made no TPaintDC has still answered the request.
  if (paintDCs == before) paintPending = false;
}

void TWindow::Impl::PostCommand(unsigned id, HWND control, unsigned code) {
  if (!handle) return;
  commands.push_back(Command{id, control, code});
  QMetaObject::invokeMethod(anchor.get(), [this] { DrainCommands(); }, Qt::QueuedConnection);
}

void TWindow::Impl::DrainCommands() {
  // A command handler that runs a nested loop (a message box) holds back the
  // commands queued meanwhile until it returns, as a window system that
  // sends its notifications would.
  if (draining) return;
  draining = true;
  const std::weak_ptr<char> token = alive;
  // Clears the flag on every way out, exceptions included, unless the window and its flag are
  // gone.
  struct Reset {
    const std::weak_ptr<char>& token;
    bool& flag;
    ~Reset() {
      if (!token.expired()) flag = false;
    }
  } reset{token, draining};
  while (!commands.empty() && handle) {
    // Copied and popped before the call, since a handler that closes the window empties the queue
    // through ForgetHandles.
    const Command command = commands.front();
    commands.pop_front();
    self.EvCommand(command.id, command.control, command.code);
    if (token.expired()) return;
  }
}

namespace curvata::qt {

bool PrepareGui() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  // Run ends when the main window closes; Qt's own quit would also end every
  // nested loop and make later ones return at once.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  InstallAccessibility();
  return true;
}

void RequireGui() {
  if (!PrepareGui()) throw TXOwl("no QApplication: the window layer cannot make a window");
}

Qt::WindowFlags TopLevelFlags(std::uint32_t style) {
  // CustomizeWindowHint turns off Qt's default buttons, so a style with only WS_SYSMENU gets a
  // close button but no minimize or maximize.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Each byte becomes one character, 0xE9 giving U+00E9; null gives an empty string.
QString FromText(const char* text) { return QString::fromLatin1(text ? text : ""); }

void PostCommandTo(HWND window, unsigned id, HWND control, unsigned code) {
  if (TWindow* target = WindowOf(window)) target->GetImpl().PostCommand(id, control, code);
}

}  // namespace curvata::qt
