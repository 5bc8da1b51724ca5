// SPDX-License-Identifier: MIT
#include "platform/qt/messagebox.h"

#include "platform/qt/handles.h"
#include "platform/qt/scrollbarwidget.h"
#include "platform/qt/surfacewidget.h"
#include "platform/qt/windowimpl.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>

#include <utility>

namespace curvata::qt {
namespace {

MessageBoxObserver& Observer() {
  static MessageBoxObserver observer;
  return observer;
}

}  // namespace

int ShowMessageBox(HWND owner, const QString& text, const QString& caption) {
  if (!PrepareGui()) return IDOK;
  QWidget* ownerWidget = WidgetOf(owner);
  QWidget* parent =
      ownerWidget && ownerWidget->window()->isVisible() ? ownerWidget->window() : nullptr;
  ScrollBarWidget::EndMouseActions();
  // The drawing so far is on screen while the box is open.
  SurfaceWidget::FlushUpdates(parent);

  QMessageBox box(parent);
  box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(caption);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // Some styles put an icon on the standard button; the box shows none at all.
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());
  if (const MessageBoxObserver observer = Observer()) observer(box, owner);
  box.exec();
  return IDOK;
}

MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

}  // namespace curvata::qt
