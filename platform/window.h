// SPDX-License-Identifier: MIT
#pragma once
// A window of the layer: its creation attributes, its handle once created,
// its children, commands and messages. Behind it is a Qt widget that keeps
// its client pixels; nothing of Qt shows here.

#include "platform/eventhandler.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class TApplication;
class TModule;

struct TWindowAttr {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0, Y = 0, W = 0, H = 0;
  int Id = 0;
};

// The description of a window class: what the window code may set.
struct WNDCLASS {
  unsigned style = 0;
  HICON hIcon = nullptr;
  const char* lpszClassName = nullptr;
};

class TWindow : public TEventHandler {
 public:
  TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  TWindowAttr Attr;

  // Null until the window is created, and again once it is destroyed.
  HWND GetHandle() const;
  TWindow* GetParentO() const;
  TModule* GetModule() const;
  // The running application; null when there is none.
  TApplication* GetApplication() const;
  const std::string& GetTitle() const;

  // Makes the native window and the windows of the children, then runs
  // SetupWindow. Throws TXOwl when the window cannot be made.
  virtual void Create();
  // Closes the native window (and the children's); the object stays.
  virtual void Destroy(int retVal = 0);
  // Closing as the framework means it: here, destroying the window.
  virtual void CloseWindow(int retVal = 0);

  virtual void SetupWindow();
  virtual void GetWindowClass(WNDCLASS& wndClass);
  virtual TResult EvCommand(unsigned id, HWND hWndCtl, unsigned notifyCode);

  // Answers the few messages a control understands (BM_GETCHECK, BM_SETCHECK).
  TResult SendMessageA(unsigned msg, TParam1 p1 = 0, TParam2 p2 = 0);

  void Show(int cmdShow);
  // The kept client pixels count as lost: a paint request follows.
  void Invalidate();

  bool Find(TEventInfo& eventInfo, TEqualOperator equal = nullptr) override;

  struct Impl;
  Impl& GetImpl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};
