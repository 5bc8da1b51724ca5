// SPDX-License-Identifier: MIT
#include "platform/qt/editwidget.h"

#include "platform/wintypes.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace curvata::qt {
namespace {

// Refuses any edit after which the text would no longer fit the box.
class FitValidator : public QValidator {
 public:
  explicit FitValidator(EditWidget* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int&) const override {
    return edit_->Fits(input) ? Acceptable : Invalid;
  }

 private:
  EditWidget* edit_;
};

// QLineEdit keeps this margin inside its contents on either side.
constexpr int kLineEditMargin = 2;

}  // namespace

EditWidget::EditWidget(QWidget* parent, bool autoScroll) : QLineEdit(parent) {
  if (!autoScroll) setValidator(new FitValidator(this));
  connect(this, &QLineEdit::textEdited, this, [this] {
    if (report) report(EN_CHANGE);
  });
}

bool EditWidget::Fits(const QString& text) const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                             .marginsRemoved(textMargins());
  // QLineEdit scrolls once the text and the cursor no longer fit this width.
  const int room = contents.width() - 2 * kLineEditMargin;
  return fontMetrics().horizontalAdvance(text) + 1 <= room;
}

void EditWidget::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (report) report(EN_SETFOCUS);
}

void EditWidget::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (report) report(EN_KILLFOCUS);
}

}  // namespace curvata::qt
