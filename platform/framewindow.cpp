// SPDX-License-Identifier: MIT
// TFrameWindow: adopts its client, makes itself and then the client, and
// closes when the client goes.
#include "platform/framewindow.h"

#include "platform/module.h"
#include "platform/windowimpl.h"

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
  if (GetHandle()) curvata::backend::SetNativeIcon(*this, icon_);
}

void TFrameWindow::Create() {
  if (GetHandle()) return;
  GetImpl().MakeNative(Attr, GetTitle(), icon_);
  SetupWindow();  // makes the client
  curvata::backend::AdoptClient(*this, client_ && client_->GetHandle() ? client_ : nullptr,
                                shrinkToClient_);
}
