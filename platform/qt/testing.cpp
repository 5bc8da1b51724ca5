// SPDX-License-Identifier: MIT
// The window tests' interface on the Qt backend.
#include "platform/testing.h"

#include "platform/qt/bell.h"
#include "platform/qt/controlfactory.h"
#include "platform/qt/handles.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/native.h"
#include "platform/qt/scrollbarwidget.h"
#include "platform/qt/surfacewidget.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace curvata::testing {
namespace {

QWindow* WindowHandleOf(QWidget* widget) {
  return widget ? widget->window()->windowHandle() : nullptr;
}

// The point in the top-level window's coordinates, for QTest's QWindow calls.
QPoint InWindow(QWidget* widget, QPoint at) {
  return widget->mapTo(widget->window(), at.isNull() ? widget->rect().center() : at);
}

template <typename Send>
void Mouse(HWND handle, QPoint at, Send send) {
  QWidget* widget = WidgetOf(handle);
  QWindow* window = WindowHandleOf(widget);
  if (!window) return;
  send(window, InWindow(widget, at));
}

}  // namespace

void PreferOffscreen() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QWidget* WidgetOf(HWND handle) { return qt::WidgetOf(handle); }

QImage KeptPixels(HWND handle) {
  qt::SurfaceWidget* surface = qt::SurfaceOf(handle);
  return surface ? surface->Pixels().copy() : QImage();
}

HWND DlgItem(HWND dialog, int id) {
  QWidget* widget = WidgetOf(dialog);
  if (!widget) return nullptr;
  for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant value = child->property(qt::kControlIdProperty);
    if (value.isValid() && value.toInt() == id) return qt::HandleOf(child);
  }
  return nullptr;
}

HWND FocusedHandle() { return qt::HandleOf(QApplication::focusWidget()); }

void ProcessEvents() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  int quiet = 0;
  for (int round = 0; round < 1000 && quiet < 2; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const bool busy = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    quiet = busy ? 0 : quiet + 1;
  }
}

bool WaitForWindow(HWND handle) {
  QWidget* widget = WidgetOf(handle);
  if (!widget) return false;
  QWidget* top = widget->window();
  const bool ready = QTest::qWaitForWindowExposed(top) && QTest::qWaitForWindowActive(top);
  ProcessEvents();
  return ready;
}

void Click(HWND handle, QPoint at) {
  Mouse(handle, at, [](QWindow* window, QPoint point) {
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
  });
}

void PressMouse(HWND handle, QPoint at) {
  Mouse(handle, at, [](QWindow* window, QPoint point) {
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, point);
  });
}

void MoveMouse(HWND handle, QPoint at) {
  Mouse(handle, at, [](QWindow* window, QPoint point) { QTest::mouseMove(window, point); });
}

void ReleaseMouse(HWND handle, QPoint at) {
  Mouse(handle, at, [](QWindow* window, QPoint point) {
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, point);
  });
}

void Focus(HWND handle) {
  if (QWidget* widget = WidgetOf(handle)) widget->setFocus(Qt::TabFocusReason);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (QWindow* window = QGuiApplication::focusWindow()) {
    QTest::keyClick(window, key, modifiers);
    return;
  }
  // With nothing focused a key goes nowhere.
  if (QWidget* widget = QApplication::focusWidget()) QTest::keyClick(widget, key, modifiers);
}

void TypeText(const QString& text) {
  QWidget* widget = QApplication::focusWidget();
  if (!widget) return;
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
      continue;
    }
    // Beyond ASCII QTest knows no key by the character; Qt's key codes of
    // Latin-1 are the (upper-case) characters themselves.
    const QChar upper = c.toUpper();
    const auto key = static_cast<Qt::Key>(upper.unicode() <= 0xFF ? upper.unicode() : c.unicode());
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
  }
}

QPoint ScrollPartAt(HWND bar, ScrollPart part) {
  auto* widget = dynamic_cast<qt::ScrollBarWidget*>(WidgetOf(bar));
  if (!widget) return {};
  switch (part) {
    case ScrollPart::LineLeft: return widget->PartRect(QStyle::SC_ScrollBarSubLine).center();
    case ScrollPart::LineRight: return widget->PartRect(QStyle::SC_ScrollBarAddLine).center();
    case ScrollPart::PageLeft: return widget->PartRect(QStyle::SC_ScrollBarSubPage).center();
    case ScrollPart::PageRight: return widget->PartRect(QStyle::SC_ScrollBarAddPage).center();
    case ScrollPart::Thumb: return widget->PartRect(QStyle::SC_ScrollBarSlider).center();
  }
  return {};
}

void ClickScrollPart(HWND bar, ScrollPart part) { Click(bar, ScrollPartAt(bar, part)); }

BellCounter::BellCounter() : previous_(qt::SetBell([this] { ++count_; })) {}

BellCounter::~BellCounter() { qt::SetBell(std::move(previous_)); }

CommandTap::CommandTap(Seen seen)
    : previous_(qt::SetCommandObserver([seen = std::move(seen)](HWND window, const Command& c) {
        seen(window, c.id, c.control, c.code);
      })) {}

CommandTap::~CommandTap() { qt::SetCommandObserver(std::move(previous_)); }

MessageBoxWatcher::MessageBoxWatcher(int cap) : cap_(cap) {
  previous_ = qt::SetMessageBoxObserver(
      [this](QMessageBox& box, HWND owner) { Opened(box, owner); });
}

MessageBoxWatcher::~MessageBoxWatcher() { qt::SetMessageBoxObserver(std::move(previous_)); }

void MessageBoxWatcher::Opened(QMessageBox& box, HWND owner) {
  const int index = static_cast<int>(boxes_.size());
  if (index >= cap_) {
    std::fprintf(stderr, "MessageBoxWatcher: more than %d message boxes, giving up\n", cap_);
    std::fflush(stderr);
    std::_Exit(1);
  }
  boxes_.push_back(Box{box.windowTitle(), box.text(), KeptPixels(owner)});
  QPointer<QMessageBox> open(&box);
  QTimer::singleShot(0, &box, [this, index, open] {
    if (onOpen) onOpen(index);
    if (!open) return;
    if (QAbstractButton* ok = open->button(QMessageBox::Ok)) ok->click();
  });
}

}  // namespace curvata::testing
