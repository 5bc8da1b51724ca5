// SPDX-License-Identifier: MIT
#pragma once
// What a TWindow keeps behind its public face: its place in the window tree,
// its widget and handle, its pending paint request and its queue of commands.
// The widgets themselves are the other classes of this folder.

#include "platform/window.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace curvata::qt {
class SurfaceWidget;
}  // namespace curvata::qt

struct TWindow::Impl {
  explicit Impl(TWindow& owner) : self(owner) {}

  TWindow& self;
  TWindow* parent = nullptr;
  TModule* module = nullptr;
  std::string title;
  std::vector<TWindow*> children;
  bool dying = false;

  HWND handle = nullptr;
  QPointer<QWidget> widget;
  // A closed window's widget, waiting for its deferred delete.
  QPointer<QWidget> doomed;
  // Handles of template controls that no object is bound to.
  std::vector<HWND> extraHandles;
  HICON classIcon = nullptr;
  // Told once the window was destroyed (the application's main window).
  std::function<void()> onDestroyed;

  // Win32's update region reduced to a flag: at most one request pending.
  bool paintPending = false;
  // TPaintDCs made so far (never decremented): a paint handler that made
  // one has answered its request.
  unsigned paintDCs = 0;

  struct Command {
    unsigned id;
    HWND control;
    unsigned code;
  };
  std::deque<Command> commands;
  bool draining = false;

  // Expires with the object: a nested loop can tell whether it still exists.
  std::shared_ptr<char> alive = std::make_shared<char>();
  // Receiver of this window's queued calls; dies with it, cancelling them.
  std::unique_ptr<QObject> anchor = std::make_unique<QObject>();

  // The steps every Create shares: asks the window for its class (whose icon
  // becomes the window's unless `icon` is given), makes the surface under the
  // parent's widget or, without one, as a top-level window with the flags of
  // attr.Style and `title`, and places it by attr (CW_USEDEFAULT leaves the
  // position or size to the window system). Attach follows.
  curvata::qt::SurfaceWidget* MakeSurface(const TWindowAttr& attr, const QString& title,
                                          HICON icon = nullptr);
  // Makes the widget this window's: registers its handle, applies the class icon.
  void Attach(QWidget* w);
  // Drops the widget and every handle of this window and its descendants. The
  // widget is deleted now or, when `now` is false, once control is back in an
  // event loop (it may be inside one of its own handlers).
  void Release(bool now);

  void RequestPaint();
  // The window and all its descendants lost their pixels (a restore).
  void RequestPaintTree();
  // Queued: EvCommand runs from the event loop, one command at a time.
  void PostCommand(unsigned id, HWND control, unsigned code);

 private:
  void DeliverPaint();
  void DrainCommands();
  void ForgetHandles();
};

namespace curvata::qt {

// The widget behind a control object as its Qt class; null before the
// dialog is created or when the widget is of another class.
template <typename Widget>
Widget* WidgetAs(TWindow& window) {
  return qobject_cast<Widget*>(window.GetImpl().widget.data());
}
template <typename Widget>
const Widget* WidgetAs(const TWindow& window) {
  return qobject_cast<const Widget*>(window.GetImpl().widget.data());
}

// Prepares the QApplication for the layer; false when there is none.
bool PrepareGui();
// The same, throwing TXOwl when there is none.
void RequireGui();

// Widget flags of a top-level window with that style word.
Qt::WindowFlags TopLevelFlags(std::uint32_t style);

QString FromText(const char* text);

// Queues a command for the window behind `window`; nothing when it is gone.
void PostCommandTo(HWND window, unsigned id, HWND control, unsigned code);

}  // namespace curvata::qt
