// SPDX-License-Identifier: MIT
// The Qt backend's frames: the client widget laid out to fill the frame.
#include "platform/qt/native.h"

#include "platform/dialog.h"
#include "platform/qt/dialogkeys.h"
#include "platform/qt/surfacewidget.h"

#include <QHBoxLayout>

namespace curvata::backend {

void AdoptClient(TWindow& frameWindow, TWindow* clientWindow, bool shrinkToClient) {
  QWidget* frame = qt::NativeOf(frameWindow).widget;
  if (!frame) return;
  if (QWidget* client = clientWindow ? qt::NativeOf(*clientWindow).widget.data() : nullptr) {
    const QSize clientSize = client->size();
    // The client fills the frame's client area, whatever its size becomes.
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client);
    if (shrinkToClient) frame->resize(clientSize);
    client->setVisible(true);
    frame->setFocusProxy(client);
    // Keys that reach the frame itself (nothing focused) still go to a dialog.
    if (dynamic_cast<TDialog*>(clientWindow)) new qt::DialogKeys(clientWindow->GetHandle(), frame);
  }
  if (!(frameWindow.Attr.Style & WS_THICKFRAME)) frame->setFixedSize(frame->size());
}

}  // namespace curvata::backend
