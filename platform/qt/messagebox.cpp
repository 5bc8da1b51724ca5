// SPDX-License-Identifier: MIT
// The Qt backend's modal message box.
#include "platform/qt/messagebox.h"

#include "platform/qt/captionfit.h"
#include "platform/qt/desktopidentity.h"
#include "platform/qt/handles.h"
#include "platform/qt/scrollbarwidget.h"
#include "platform/qt/surfacewidget.h"
#include "platform/qt/native.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace curvata::qt {
namespace {

MessageBoxObserver& Observer() {
  static MessageBoxObserver observer;
  return observer;
}

// While a box is open, a press on its owner, the owner's activation or its
// coming to the top (an expose) raises the box and gives it the keyboard
// again, as the standard platform keeps a modal box above its owner; without
// a window manager nobody else would.
class KeepAbove : public QObject {
 public:
  KeepAbove(QMessageBox& box, QWidget* owner) : box_(&box), owner_(owner) {
    if (!owner) return;
    owner->installEventFilter(this);
    if (QWindow* window = owner->windowHandle()) {
      ownerWindow_ = window;
      window->installEventFilter(this);
    }
  }
  ~KeepAbove() override {
    if (owner_) owner_->removeEventFilter(this);
    if (ownerWindow_) ownerWindow_->removeEventFilter(this);
  }
  KeepAbove(const KeepAbove&) = delete;
  KeepAbove& operator=(const KeepAbove&) = delete;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::WindowActivate:
      case QEvent::Expose:
        Raise();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Raise() {
    if (!box_ || !box_->isVisible()) return;
    box_->raise();
    box_->activateWindow();
  }

  QPointer<QMessageBox> box_;
  QPointer<QWidget> owner_;
  QPointer<QWindow> ownerWindow_;
};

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
  FitCaption(box);
  MarkDesktopIdentity(&box);
  if (const MessageBoxObserver observer = Observer()) observer(box, owner);
  const KeepAbove keeper(box, parent);
  box.exec();
  return IDOK;
}

MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

}  // namespace curvata::qt
