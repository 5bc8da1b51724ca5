// SPDX-License-Identifier: MIT
#pragma once
// The table behind HWND values. A handle names one widget and, when an object
// is bound to it, its TWindow. Handles are never reused, so a stale handle
// finds nothing instead of someone else's window.

#include "platform/wintypes.h"

class QWidget;
class TWindow;

namespace curvata::qt {

HWND RegisterHandle(QWidget* widget, TWindow* window);
void UnregisterHandle(HWND handle);

// Null for a null, stale or unregistered handle, or once the widget is gone.
QWidget* WidgetOf(HWND handle);
TWindow* WindowOf(HWND handle);
HWND HandleOf(const QWidget* widget);

}  // namespace curvata::qt
