// SPDX-License-Identifier: MIT
#include "platform/window.h"

#include "platform/application.h"
#include "platform/control.h"
#include "platform/module.h"
#include "platform/qt/handles.h"
#include "platform/qt/surfacewidget.h"
#include "platform/qt/windowimpl.h"

#include <QAbstractButton>

#include <algorithm>

using curvata::qt::SurfaceWidget;

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : impl_(std::make_unique<Impl>(*this)) {
  impl_->parent = parent;
  impl_->module = module;
  impl_->title = title ? title : "";
  if (parent) parent->impl_->children.push_back(this);
}

TWindow::~TWindow() {
  impl_->dying = true;
  impl_->Release(true);
  std::vector<TWindow*> children;
  children.swap(impl_->children);
  for (TWindow* child : children) delete child;
  if (TWindow* parent = impl_->parent; parent && !parent->impl_->dying) {
    auto& siblings = parent->impl_->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

HWND TWindow::GetHandle() const { return impl_->handle; }
TWindow* TWindow::GetParentO() const { return impl_->parent; }
TModule* TWindow::GetModule() const { return impl_->module ? impl_->module : ::Module; }
TApplication* TWindow::GetApplication() const { return dynamic_cast<TApplication*>(::Module); }
const std::string& TWindow::GetTitle() const { return impl_->title; }

void TWindow::Create() {
  if (GetHandle()) return;
  SurfaceWidget* widget = impl_->MakeSurface(Attr, curvata::qt::FromText(GetTitle().c_str()));
  if (!widget->isWindow()) widget->setVisible(Attr.Style & WS_VISIBLE);
  impl_->Attach(widget);
  SetupWindow();
}

void TWindow::Destroy(int) {
  if (!GetHandle()) return;
  impl_->Release(false);
  if (impl_->onDestroyed) impl_->onDestroyed();
  if (TWindow* parent = impl_->parent) parent->ChildDestroyed(*this);
}

void TWindow::ChildDestroyed(TWindow&) {}

void TWindow::CloseWindow(int retVal) { Destroy(retVal); }

void TWindow::SetupWindow() {
  // Controls exist only through their dialog's template.
  const std::vector<TWindow*> children = impl_->children;
  for (TWindow* child : children)
    if (!child->GetHandle() && !dynamic_cast<TControl*>(child)) child->Create();
}

void TWindow::GetWindowClass(WNDCLASS& wndClass) {
  wndClass = WNDCLASS{};
  wndClass.lpszClassName = "CurvataWindow";
}

TResult TWindow::EvCommand(unsigned, HWND, unsigned) { return 0; }

TResult TWindow::SendMessageA(unsigned msg, TParam1 p1, TParam2) {
  auto* button = curvata::qt::WidgetAs<QAbstractButton>(*this);
  if (!button || !button->isCheckable()) return 0;
  switch (msg) {
    case BM_GETCHECK:
      return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      button->setChecked(p1 == static_cast<TParam1>(BST_CHECKED));
      return 0;
    default:
      return 0;
  }
}

void TWindow::Show(int cmdShow) {
  QWidget* widget = impl_->widget;
  if (!widget) return;
  if (!widget->isWindow()) {
    widget->setVisible(cmdShow != SW_HIDE);
    return;
  }
  switch (cmdShow) {
    case SW_HIDE:
      widget->hide();
      return;
    case SW_SHOWMINIMIZED:
      widget->showMinimized();
      return;
    default:
      widget->showNormal();
      widget->activateWindow();
      return;
  }
}

void TWindow::Invalidate() { impl_->RequestPaint(); }

// The end of every chain of response tables: a table with no entries.
bool TWindow::Find(TEventInfo& eventInfo, TEqualOperator equal) {
  static const TResponseTableEntry none[] = {{0, 0, nullptr}};
  eventInfo.Object = this;
  return SearchEntries(none, eventInfo, equal);
}
