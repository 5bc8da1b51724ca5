// SPDX-License-Identifier: MIT
#include "platform/framewindow.h"

#include "platform/dialog.h"
#include "platform/module.h"
#include "platform/qt/dialogkeys.h"
#include "platform/qt/handles.h"
#include "platform/qt/iconhandle.h"
#include "platform/qt/surfacewidget.h"
#include "platform/qt/windowimpl.h"

#include <QHBoxLayout>

#include <algorithm>

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* client,
                           bool shrinkToClient, TModule* module)
    : TWindow(parent, title, module), client_(client), shrinkToClient_(shrinkToClient) {
  Attr.Style = WS_OVERLAPPEDWINDOW;
  Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
  if (!client) return;
  // The frame adopts its client: from now on it owns it.
  Impl& mine = GetImpl();
  Impl& theirs = client->GetImpl();
  if (TWindow* old = theirs.parent) {
    auto& siblings = old->GetImpl().children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), client), siblings.end());
  }
  theirs.parent = this;
  mine.children.push_back(client);
}

TFrameWindow::~TFrameWindow() = default;

TWindow* TFrameWindow::GetClientWindow() const { return client_; }

// A frame does not outlive its client.
void TFrameWindow::ChildDestroyed(TWindow& child) {
  if (&child == client_ && GetHandle()) CloseWindow(0);
}

void TFrameWindow::SetIcon(const TModule* module, const char* resName) {
  icon_ = LoadIconA(module, resName);
  if (QWidget* widget = curvata::qt::WidgetOf(GetHandle()))
    widget->setWindowIcon(curvata::qt::IconOf(icon_));
}

void TFrameWindow::Create() {
  if (GetHandle()) return;
  Impl& impl = GetImpl();
  curvata::qt::SurfaceWidget* frame =
      impl.MakeSurface(Attr, curvata::qt::FromText(GetTitle().c_str()), icon_);
  impl.Attach(frame);

  SetupWindow();  // makes the client

  if (QWidget* client = client_ ? curvata::qt::WidgetOf(client_->GetHandle()) : nullptr) {
    const QSize clientSize = client->size();
    // The client fills the frame's client area, whatever its size becomes.
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client);
    if (shrinkToClient_) frame->resize(clientSize);
    client->setVisible(true);
    frame->setFocusProxy(client);
    // Keys that reach the frame itself (nothing focused) still go to a dialog.
    if (dynamic_cast<TDialog*>(client_)) new curvata::qt::DialogKeys(client_->GetHandle(), frame);
  }
  if (!(Attr.Style & WS_THICKFRAME)) frame->setFixedSize(frame->size());
}
