// SPDX-License-Identifier: MIT
#pragma once
// The application: builds the fixed-size frame around the main window. The
// message loop and everything after it are the framework's.

#include "platform/application.h"

class TMainApp : public TApplication {
 public:
  explicit TMainApp(const char* name);
  ~TMainApp() override;

  void InitMainWindow() override;
};
