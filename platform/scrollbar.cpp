// SPDX-License-Identifier: MIT
// TScrollBar: range and thumb through the backend; none of it reports.
#include "platform/scrollbar.h"

#include "platform/windowimpl.h"

#include <algorithm>

namespace backend = curvata::backend;

TScrollBar::TScrollBar(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

void TScrollBar::SetRange(int min, int max) { backend::SetScrollRange(GetHandle(), min, max); }

int TScrollBar::GetPosition() const { return backend::GetScrollPos(GetHandle()); }

void TScrollBar::SetPosition(int thumbPos) { backend::SetScrollPos(GetHandle(), thumbPos); }

int TScrollBar::DeltaPos(int delta) {
  const HWND handle = GetHandle();
  if (!handle) return 0;
  int min = 0, max = 0;
  backend::GetScrollRange(handle, min, max);
  const long long wanted = static_cast<long long>(backend::GetScrollPos(handle)) + delta;
  backend::SetScrollPos(handle, static_cast<int>(std::clamp<long long>(wanted, min, max)));
  return backend::GetScrollPos(handle);
}

void TScrollBar::SBThumbPosition(int thumbPos) { SetPosition(thumbPos); }

std::string TScrollBar::PositionText() const {
  return positionText_ ? positionText_(GetPosition()) : std::string();
}
