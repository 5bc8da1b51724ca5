// SPDX-License-Identifier: MIT
#pragma once
// Helpers for window tests, never linked into the program: the widget behind
// a handle, a window's kept pixels, real input through Qt's window-system
// path, a counter of the bell, and a watcher that records and closes the
// layer's message boxes.
// Input goes to shown windows; call ProcessEvents afterwards to let queued
// commands and paint requests arrive.

#include "platform/wintypes.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>
#include <vector>

class QMessageBox;
class QWidget;

namespace curvata {
struct Command;
}

namespace curvata::testing {

// Before the QApplication is made: the offscreen platform, unless the caller
// chose one (QT_QPA_PLATFORM).
void PreferOffscreen();

QWidget* WidgetOf(HWND handle);
// A copy of the window's kept client pixels (RGB32 at the window's device
// pixel ratio, which the image carries; client coordinates at ratio 1); a
// null image when the handle names no window that keeps pixels.
QImage KeptPixels(HWND handle);
// The template control of that id in a dialog, with or without an object.
HWND DlgItem(HWND dialog, int id);
// The control or window that has the keyboard focus, if it has a handle.
HWND FocusedHandle();

// Processes posted and queued events, timers and deferred deletes until
// nothing is left (at most a thousand rounds).
void ProcessEvents();
// Waits until the top-level window of `handle` is on screen and active.
bool WaitForWindow(HWND handle);

// Mouse input at a point in the window's client coordinates (its centre
// when `at` is null), delivered as the window system delivers it: to the
// widget under the point.
void Click(HWND handle, QPoint at = {});
void PressMouse(HWND handle, QPoint at);
void MoveMouse(HWND handle, QPoint at);
void ReleaseMouse(HWND handle, QPoint at);

// Keyboard input goes to whatever has the focus, as typing does.
void Focus(HWND handle);
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(const QString& text);

enum class ScrollPart { LineLeft, LineRight, PageLeft, PageRight, Thumb };
// The middle of a part of a scroll bar, in the bar's coordinates.
QPoint ScrollPartAt(HWND bar, ScrollPart part);
void ClickScrollPart(HWND bar, ScrollPart part);

// While alive, counts the display's bell instead of ringing it.
class BellCounter {
 public:
  BellCounter();
  ~BellCounter();
  BellCounter(const BellCounter&) = delete;
  BellCounter& operator=(const BellCounter&) = delete;

  int count() const { return count_; }

 private:
  int count_ = 0;
  std::function<void()> previous_;
};

// While alive, sees every command the layer hands to EvCommand, just before
// the window takes it (so the control's state is the one EvCommand sees).
class CommandTap {
 public:
  using Seen = std::function<void(HWND window, unsigned id, HWND control, unsigned code)>;
  explicit CommandTap(Seen seen);
  ~CommandTap();
  CommandTap(const CommandTap&) = delete;
  CommandTap& operator=(const CommandTap&) = delete;

 private:
  std::function<void(HWND, const curvata::Command&)> previous_;
};

// While alive, records every message box the layer opens and closes it as
// if OK were pressed, as soon as its nested loop runs. More than `cap`
// boxes ends the test process with status 1 (an endless stream of boxes
// would otherwise hang it).
class MessageBoxWatcher {
 public:
  struct Box {
    QString caption;
    QString text;
    QImage ownerPixels;  // KeptPixels of the owner as the box opened
  };

  explicit MessageBoxWatcher(int cap = 200);
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  // Runs while box #index is open, before the watcher closes it.
  std::function<void(int index)> onOpen;

  const std::vector<Box>& boxes() const { return boxes_; }

 private:
  void Opened(QMessageBox& box, HWND owner);

  int cap_;
  std::vector<Box> boxes_;
  std::function<void(QMessageBox&, HWND)> previous_;
};

}  // namespace curvata::testing
