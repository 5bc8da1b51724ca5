// SPDX-License-Identifier: MIT
#include "platform/edit.h"

#include "platform/qt/windowimpl.h"

#include <QLineEdit>

#include <algorithm>

using curvata::qt::WidgetAs;

namespace {

// One byte per character, as an ANSI edit box holds its text.
QByteArray TextOf(const TWindow& window) {
  const QLineEdit* edit = WidgetAs<QLineEdit>(window);
  return edit ? edit->text().toLatin1() : QByteArray();
}

}  // namespace

TEdit::TEdit(TWindow* parent, int resourceId, unsigned textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {}

int TEdit::GetLineLength(int lineNumber) const {
  if (lineNumber > 0) return 0;
  return static_cast<int>(TextOf(*this).size());
}

void TEdit::GetSubText(char* str, int startPos, int endPos) const {
  if (!str) return;
  const QByteArray text = TextOf(*this);
  const int size = static_cast<int>(text.size());
  const int start = std::clamp(startPos, 0, size);
  const int end = std::clamp(endPos, start, size);
  std::copy(text.constData() + start, text.constData() + end, str);
  str[end - start] = '\0';
}

void TEdit::SetText(const char* text) {
  if (QLineEdit* edit = WidgetAs<QLineEdit>(*this))
    edit->setText(QString::fromLatin1(text ? text : ""));
}
