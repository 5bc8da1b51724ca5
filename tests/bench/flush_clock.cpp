// SPDX-License-Identifier: MIT
#include "tests/bench/flush_clock.h"

#include <QWidget>
#include <QWindow>

FlushClock::FlushClock(int& argc, char** argv) : QApplication(argc, argv) {}

void FlushClock::Reset() {
  flushes_ = 0;
  last_ = {};
}

bool FlushClock::notify(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::UpdateRequest) return QApplication::notify(receiver, event);
  const bool handled = QApplication::notify(receiver, event);
  // Widgets sync their backing store from the top-level widget's request.
  const auto* widget = qobject_cast<QWidget*>(receiver);
  if ((widget && widget->isWindow()) || qobject_cast<QWindow*>(receiver)) {
    ++flushes_;
    last_ = Clock::now();
  }
  return handled;
}
