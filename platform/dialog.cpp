// SPDX-License-Identifier: MIT
// TDialog: finds its template by name and has the backend make the window
// and its controls from it.
#include "platform/dialog.h"

#include "platform/dialogunits.h"
#include "platform/except.h"
#include "platform/module.h"
#include "platform/resource.h"
#include "platform/windowimpl.h"

TDialog::TDialog(TWindow* parent, const char* resId, TModule* module)
    : TWindow(parent, nullptr, module), resId_(resId ? resId : "") {}

TDialog::~TDialog() = default;

void TDialog::Create() {
  if (GetHandle()) return;
  curvata::backend::RequireGui();
  const TModule* module = GetModule();
  const TDialogTemplate* dialog = module ? module->FindDialog(resId_.c_str())
                                         : curvata::FindDialogResource(resId_.c_str());
  if (!dialog) throw TXOwl("dialog template \"" + resId_ + "\" not found");

  // The template says where and what: its rectangle, and (only for a dialog
  // of its own, not a frame's client) its caption and style.
  const curvata::PixelRect rect =
      curvata::DialogUnitsToRect(dialog->x, dialog->y, dialog->cx, dialog->cy);
  TWindowAttr placement;
  placement.Style = dialog->style;
  placement.X = rect.x;
  placement.Y = rect.y;
  placement.W = rect.w;
  placement.H = rect.h;
  Impl& impl = GetImpl();
  const HICON icon = impl.AskClass(nullptr);
  try {
    curvata::backend::CreateNativeDialog(*this, *dialog, placement, icon);
  } catch (...) {
    impl.Release(true);
    throw;
  }
  SetupWindow();
}

void TDialog::CloseWindow(int retVal) { Destroy(retVal); }
