// SPDX-License-Identifier: MIT
#pragma once
// The main window: the control panel of eight formula rows and the plot above
// it. It turns each command into an update of a row's curve record and a
// redraw; the formulas themselves are the curve records' business.

#include "curves/tfunction.h"
#include "platform/checkbox.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/scrollbar.h"

#include <memory>

class TMainWindow : public TDialog {
 public:
  std::unique_ptr<TFunction> f[CURVE_COUNT];
  TEdit* Text[CURVE_COUNT];
  TScrollBar* XScroll[CURVE_COUNT];
  TScrollBar* YScroll[CURVE_COUNT];
  TCheckBox* On[CURVE_COUNT];
  // The surface of the drawing pass in progress; null outside one.
  TClientDC* HDC = nullptr;

  // Made with new: the frame that adopts it as its client deletes it.
  TMainWindow();
  ~TMainWindow() override;

  void SetupWindow() override;
  void GetWindowClass(WNDCLASS& wndClass) override;

  // The drawing passes: Redraw and Rebuild each make the surface in HDC for
  // their duration; MainDraw draws the empty plot on it (nothing outside a pass).
  void MainDraw();
  void Redraw();
  void Rebuild();
  // Empty on purpose: the buttons exist, their actions do not.
  void Play();
  void MicToggle();
  void Exit();

 protected:
  TResult EvCommand(unsigned id, HWND hWndCtl, unsigned notifyCode) override;
  void EvPaint();

 private:
  class DrawingPass;

  DECLARE_RESPONSE_TABLE(TMainWindow);
};
