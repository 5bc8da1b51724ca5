// SPDX-License-Identifier: MIT
// TControl: a window bound to a template control by its id, and the binding.
#include "platform/control.h"

#include "platform/resource.h"
#include "platform/windowimpl.h"

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module) {
  Attr.Id = resourceId;
}

TControl::~TControl() = default;

namespace curvata {

TControl* UnboundControl(TWindow& dialog, int id) {
  for (TWindow* child : dialog.GetImpl().children)
    if (auto* control = dynamic_cast<TControl*>(child);
        control && control->GetId() == id && !control->GetHandle())
      return control;
  return nullptr;
}

void BindControl(TControl& object, const TDialogItem& item, HWND handle, int x, int y, int w,
                 int h) {
  object.GetImpl().handle = handle;
  object.Attr.Style = item.style;
  object.Attr.ExStyle = item.exStyle;
  object.Attr.X = x;
  object.Attr.Y = y;
  object.Attr.W = w;
  object.Attr.H = h;
}

}  // namespace curvata
