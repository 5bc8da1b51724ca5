// SPDX-License-Identifier: MIT
#pragma once
// The dialog manager's share of the keyboard: Enter and Escape become the
// dialog's commands (IDOK, IDCANCEL), and Enter on a focused push button is
// that button's click. Every other key is left to the control that has it.

#include "platform/wintypes.h"

#include <QObject>

class QWidget;

namespace curvata::qt {

class DialogKeys : public QObject {
 public:
  // Watches `owner` (the dialog's widget, or the frame around it).
  DialogKeys(HWND dialog, QWidget* owner);

  // Takes Enter and Escape before `widget` sees them.
  void Watch(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HWND dialog_;
};

}  // namespace curvata::qt
