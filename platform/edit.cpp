// SPDX-License-Identifier: MIT
// TEdit: its text read back through the backend, one byte per character.
#include "platform/edit.h"

#include "platform/windowimpl.h"

#include <algorithm>

namespace backend = curvata::backend;

namespace {

// Win32's default limit of an edit box without one of its own.
constexpr unsigned kDefaultTextLimit = 30000;

}  // namespace

TEdit::TEdit(TWindow* parent, int resourceId, unsigned textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {}

int TEdit::GetLineLength(int lineNumber) const {
  if (lineNumber > 0) return 0;
  return static_cast<int>(backend::GetControlText(GetHandle()).size());
}

void TEdit::GetSubText(char* str, int startPos, int endPos) const {
  if (!str) return;
  const std::string text = backend::GetControlText(GetHandle());
  const int size = static_cast<int>(text.size());
  const int start = std::clamp(startPos, 0, size);
  const int end = std::clamp(endPos, start, size);
  std::copy(text.data() + start, text.data() + end, str);
  str[end - start] = '\0';
}

void TEdit::SetText(const char* text) { backend::SetControlText(GetHandle(), text ? text : ""); }

unsigned curvata::TextLimitFor(const TControl* object) {
  const auto* edit = dynamic_cast<const TEdit*>(object);
  return edit && edit->GetTextLimit() ? edit->GetTextLimit() : kDefaultTextLimit;
}
