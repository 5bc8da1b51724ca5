// SPDX-License-Identifier: MIT
// The Win32 backend's frames, framework side: the client fills the frame,
// which is sized around it. A frame without WS_THICKFRAME has no sizing
// border, so Windows keeps its size.
#include "platform/win32/native.h"

namespace curvata::backend {

void AdoptClient(TWindow& frame, TWindow* client, bool shrinkToClient) {
  const win32::Handle frameHandle = w32::NativeOf(frame).handle;
  if (!frameHandle) return;
  win32::Adopt(frameHandle, client ? w32::NativeOf(*client).handle : nullptr, shrinkToClient);
}

}  // namespace curvata::backend
