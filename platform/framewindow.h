// SPDX-License-Identifier: MIT
#pragma once
// A top-level frame around one client window. Its style word decides what the
// user may do with it: without WS_THICKFRAME it cannot be resized, without
// WS_MAXIMIZEBOX it has no maximise. Closing it ends the application's Run.

#include "platform/window.h"

class TFrameWindow : public TWindow {
 public:
  // The frame adopts `client` (made with new) and deletes it; the frame
  // itself belongs to its parent or, as the main window, to the application.
  TFrameWindow(TWindow* parent, const char* title, TWindow* client,
               bool shrinkToClient = false, TModule* module = nullptr);
  ~TFrameWindow() override;

  TWindow* GetClientWindow() const;
  void SetIcon(const TModule* module, const char* resName);

  void Create() override;

 protected:
  void ChildDestroyed(TWindow& child) override;

 private:
  TWindow* client_;
  bool shrinkToClient_;
  HICON icon_ = nullptr;
};
