// SPDX-License-Identifier: MIT
// The Qt backend's edit boxes: their text as Latin-1 bytes.
#include "platform/qt/handles.h"
#include "platform/qt/native.h"

#include <QLineEdit>

namespace curvata::backend {

std::string GetControlText(HWND control) {
  const auto* edit = qobject_cast<const QLineEdit*>(qt::WidgetOf(control));
  if (!edit) return {};
  // One byte per character, as an ANSI edit box holds its text.
  const QByteArray text = edit->text().toLatin1();
  return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

void SetControlText(HWND control, const char* text) {
  if (auto* edit = qobject_cast<QLineEdit*>(qt::WidgetOf(control)))
    edit->setText(qt::FromText(text));
}

}  // namespace curvata::backend
