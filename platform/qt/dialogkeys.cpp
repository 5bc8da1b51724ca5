// SPDX-License-Identifier: MIT
// The dialog manager's Enter and Escape on Qt.
#include "platform/qt/dialogkeys.h"

#include "platform/qt/native.h"

#include <QKeyEvent>
#include <QPushButton>

namespace curvata::qt {

DialogKeys::DialogKeys(HWND dialog, QWidget* owner) : QObject(owner), dialog_(dialog) {
  Watch(owner);
}

void DialogKeys::Watch(QWidget* widget) { widget->installEventFilter(this); }

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QPushButton*>(watched)) button->click();
      else PostCommandTo(dialog_, IDOK, nullptr, 0);
      return true;
    case Qt::Key_Escape:
      PostCommandTo(dialog_, IDCANCEL, nullptr, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace curvata::qt
