// SPDX-License-Identifier: MIT
// The Win32 backend's dialogs, framework side: the controls Windows made
// from the template, bound to their objects by id, with their text limits,
// their accessible names and the focus on the first tab stop.
#include "platform/win32/native.h"

#include "platform/control.h"
#include "platform/except.h"

namespace curvata::backend {

void CreateNativeDialog(TWindow& dialog, const TDialogTemplate& dialogTemplate,
                        const TWindowAttr&, HICON icon) {
  // Windows makes a dialog and its controls in one go, from the template
  // (the placement is the template's own, in dialog units).
  TWindow* parent = dialog.GetParentO();
  const win32::Handle dialogHandle =
      win32::MakeDialog(parent ? w32::ToNative(parent->GetHandle()) : nullptr, dialogTemplate);
  if (!dialogHandle) throw TXOwl("a dialog cannot be made from its template");
  w32::Attach(dialog, dialogHandle);
  if (icon && !parent) win32::SetIcon(dialogHandle, w32::NativeIcon(icon));

  const std::vector<win32::Handle> controls =
      win32::DialogControls(dialogHandle, dialogTemplate.items);
  win32::Handle firstTabStop = nullptr;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const TDialogItem& item = dialogTemplate.items[i];
    const win32::Handle handle = controls[i];
    if (!handle) throw TXOwl("dialog control " + std::to_string(item.id) + " was not made");
    TControl* object = UnboundControl(dialog, item.id);
    if (win32::IsEdit(handle)) win32::SetTextLimit(handle, TextLimitFor(object));
    if (!firstTabStop && (item.style & WS_TABSTOP) && (item.style & WS_VISIBLE))
      firstTabStop = handle;
    if (!object) continue;
    Native& bound = w32::NativeOf(*object);
    bound.handle = handle;
    bound.ownsNative = false;
    w32::Register(handle, *object);
    const win32::Rect rect = win32::ChildRect(handle);
    BindControl(*object, item, w32::ToHwnd(handle), rect.x, rect.y, rect.w, rect.h);
  }
  w32::NameControls(dialogTemplate, controls);
  // The user can type at once: the focus starts on the first tab stop.
  if (firstTabStop) win32::SetStartFocus(dialogHandle, firstTabStop);
}

}  // namespace curvata::backend
