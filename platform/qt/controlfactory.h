// SPDX-License-Identifier: MIT
#pragma once
// Makes the widget of one template control (BUTTON, EDIT, SCROLLBAR) at its
// rectangle with its class and style honoured, and wires its user actions to
// commands of its dialog. Binding control objects is the dialog's business.

#include "platform/resource.h"
#include "platform/wintypes.h"

#include <QFont>

class QStyle;
class QWidget;

namespace curvata::qt {

// The dynamic property that holds a template control's id on its widget.
inline constexpr char kControlIdProperty[] = "curvata.id";

// Throws TXOwl for a class or kind of control the layer does not make.
QWidget* MakeControl(const TDialogItem& item, QWidget* dialog);
// Reports go to `dialog` with `self` as the control's handle.
void WireControl(const TDialogItem& item, QWidget* control, HWND dialog, HWND self);

// An 8-point sans whose metrics suit the base units 6 x 13, so that every
// text of a template fits its control with a margin (pixel size, so the
// screen's dpi cannot make it outgrow the rectangles).
QFont DialogFont(int pointSize);
// The style the controls are drawn in; the same on every desktop.
QStyle* ControlStyle();

}  // namespace curvata::qt
