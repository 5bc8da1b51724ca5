// SPDX-License-Identifier: MIT
#include "platform/dialog.h"

#include "platform/control.h"
#include "platform/edit.h"
#include "platform/except.h"
#include "platform/module.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/controlfactory.h"
#include "platform/qt/dialogkeys.h"
#include "platform/qt/dialogunits.h"
#include "platform/qt/handles.h"
#include "platform/qt/registry.h"
#include "platform/qt/surfacewidget.h"
#include "platform/qt/windowimpl.h"

#include <QLineEdit>

namespace {

// Win32's default limit of an edit box without one of its own.
constexpr int kDefaultTextLimit = 30000;

TControl* UnboundControl(const std::vector<TWindow*>& children, int id) {
  for (TWindow* child : children)
    if (auto* control = dynamic_cast<TControl*>(child); control && control->GetId() == id &&
                                                        !control->GetHandle())
      return control;
  return nullptr;
}

// Makes the template's controls in template order (the Tab order) and binds
// the dialog's control objects to them; returns the first tab stop.
QWidget* MakeControls(TWindow::Impl& impl, const TDialogTemplate& dialog, QWidget* widget) {
  auto* keys = new curvata::qt::DialogKeys(impl.handle, widget);
  QWidget* firstTabStop = nullptr;
  for (const TDialogItem& item : dialog.items) {
    QWidget* control = curvata::qt::MakeControl(item, widget);
    control->setProperty(curvata::qt::kControlIdProperty, item.id);
    keys->Watch(control);
    TControl* object = UnboundControl(impl.children, item.id);
    const HWND handle = curvata::qt::RegisterHandle(control, object);
    curvata::qt::WireControl(item, control, impl.handle, handle);
    if (!firstTabStop && (item.style & WS_TABSTOP) && (item.style & WS_VISIBLE))
      firstTabStop = control;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      const auto* owner = dynamic_cast<TEdit*>(object);
      edit->setMaxLength(owner && owner->GetTextLimit() ? static_cast<int>(owner->GetTextLimit())
                                                        : kDefaultTextLimit);
    }
    if (!object) {
      impl.extraHandles.push_back(handle);
      continue;
    }
    TWindow::Impl& bound = object->GetImpl();
    bound.widget = control;
    bound.handle = handle;
    const QRect rect = control->geometry();
    object->Attr.Style = item.style;
    object->Attr.ExStyle = item.exStyle;
    object->Attr.X = rect.x();
    object->Attr.Y = rect.y();
    object->Attr.W = rect.width();
    object->Attr.H = rect.height();
  }
  return firstTabStop;
}

}  // namespace

TDialog::TDialog(TWindow* parent, const char* resId, TModule* module)
    : TWindow(parent, nullptr, module), resId_(resId ? resId : "") {}

TDialog::~TDialog() = default;

const char* TDialog::GetTemplateName() const { return resId_.c_str(); }

void TDialog::Create() {
  if (GetHandle()) return;
  curvata::qt::RequireGui();
  const TModule* module = GetModule();
  const TDialogTemplate* dialog = module ? module->FindDialog(resId_.c_str())
                                         : curvata::qt::FindDialogResource(resId_.c_str());
  if (!dialog) throw TXOwl("dialog template \"" + resId_ + "\" not found");

  // The template says where and what: its rectangle, and (only for a dialog
  // of its own, not a frame's client) its caption and style.
  const QRect rect = curvata::qt::DialogUnitsToRect(dialog->x, dialog->y, dialog->cx, dialog->cy);
  TWindowAttr placement;
  placement.Style = dialog->style;
  placement.X = rect.x();
  placement.Y = rect.y();
  placement.W = rect.width();
  placement.H = rect.height();
  Impl& impl = GetImpl();
  curvata::qt::SurfaceWidget* widget =
      impl.MakeSurface(placement, curvata::qt::FromText(dialog->caption));
  widget->setFont(curvata::qt::DialogFont(dialog->pointSize));
  impl.Attach(widget);

  QWidget* firstTabStop = nullptr;
  try {
    firstTabStop = MakeControls(impl, *dialog, widget);
  } catch (...) {
    impl.Release(true);
    throw;
  }
  curvata::qt::DescribeDialog(widget);
  // The user can type at once: the focus starts on the first tab stop.
  if (firstTabStop) firstTabStop->setFocus(Qt::TabFocusReason);
  SetupWindow();
}

void TDialog::CloseWindow(int retVal) { Destroy(retVal); }
