// SPDX-License-Identifier: MIT
// The widgets of template controls, and their wiring to commands.
#include "platform/qt/controlfactory.h"

#include "platform/except.h"
#include "platform/qt/dialogunits.h"
#include "platform/qt/editwidget.h"
#include "platform/qt/focusmark.h"
#include "platform/qt/scrollbarwidget.h"
#include "platform/qt/native.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>

#include <strings.h>

namespace curvata::qt {
namespace {

// A check box that, unless automatic, leaves its state to the program.
class CheckWidget : public QCheckBox {
 public:
  CheckWidget(const QString& text, QWidget* parent, bool automatic)
      : QCheckBox(text, parent), automatic_(automatic) {}

 protected:
  void nextCheckState() override {
    if (automatic_) QCheckBox::nextCheckState();
  }
  void paintEvent(QPaintEvent* event) override {
    QCheckBox::paintEvent(event);
    PaintFocusMark(*this);
  }

 private:
  bool automatic_;
};

// A push button that shows the dialog controls' focus mark.
class PushWidget : public QPushButton {
 public:
  PushWidget(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    PaintFocusMark(*this);
  }
};

bool IsClass(const TDialogItem& item, const char* name) {
  return item.className && strcasecmp(item.className, name) == 0;
}

QWidget* MakeButton(const TDialogItem& item, QWidget* dialog) {
  const QString text = FromText(item.text);
  switch (item.style & BS_TYPEMASK) {
    case BS_GROUPBOX: {
      auto* box = new QGroupBox(text, dialog);
      // A frame behind the controls it surrounds, never in their way.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      box->setFocusPolicy(Qt::NoFocus);
      return box;
    }
    case BS_AUTOCHECKBOX:
    case BS_CHECKBOX:
      return new CheckWidget(text, dialog, (item.style & BS_TYPEMASK) == BS_AUTOCHECKBOX);
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
      auto* button = new PushWidget(text, dialog);
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
    default:
      throw TXOwl("dialog control " + std::to_string(item.id) + ": unsupported button style");
  }
}

QWidget* MakeWidget(const TDialogItem& item, QWidget* dialog) {
  if (IsClass(item, "BUTTON")) return MakeButton(item, dialog);
  if (IsClass(item, "EDIT")) {
    auto* edit = new EditWidget(dialog, item.style & ES_AUTOHSCROLL);
    edit->setFrame(item.style & WS_BORDER);
    if (item.text) edit->setText(FromText(item.text));
    return edit;
  }
  if (IsClass(item, "SCROLLBAR"))
    return new ScrollBarWidget(item.style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, dialog);
  throw TXOwl("dialog control " + std::to_string(item.id) + ": unknown class \"" +
              (item.className ? item.className : "") + "\"");
}

}  // namespace

QWidget* MakeControl(const TDialogItem& item, QWidget* dialog) {
  QWidget* control = MakeWidget(item, dialog);
  control->setStyle(ControlStyle());
  control->setFont(dialog->font());
  control->setGeometry(DialogUnitsToRect(item.x, item.y, item.cx, item.cy));
  if (qobject_cast<QGroupBox*>(control)) control->lower();
  else control->setFocusPolicy(item.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
  control->setVisible(item.style & WS_VISIBLE);
  return control;
}

void WireControl(const TDialogItem& item, QWidget* control, HWND dialog, HWND self) {
  const unsigned id = static_cast<unsigned>(item.id);
  auto report = [dialog, self, id](unsigned code) { PostCommandTo(dialog, id, self, code); };
  if (auto* edit = dynamic_cast<EditWidget*>(control)) {
    edit->report = report;
  } else if (auto* bar = dynamic_cast<ScrollBarWidget*>(control)) {
    bar->report = report;
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // clicked comes after an automatic box has changed its state.
    QObject::connect(button, &QAbstractButton::clicked, button, [report] { report(BN_CLICKED); });
  }
}

QFont DialogFont(int pointSize) {
  QFont font;
  // Arial's metrics (Liberation Sans, or Arimo, its twin) are those the base
  // units were made for: "Toggle Mic." leaves room in its 66 pixels, where
  // DejaVu Sans, the fallback, touches the edges.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(MulDivRound(pointSize > 0 ? pointSize : 8, 96, 72));
  return font;
}

QStyle* ControlStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!style) style = QApplication::style();
    else style->setParent(qApp);
  }
  return style;
}

}  // namespace curvata::qt
