// SPDX-License-Identifier: MIT
#pragma once
// The application started as Run starts it, up to its message loop, for the
// window tests: its frame and main window exist, are shown and have had
// their first paint. Ending it deletes the windows as OwlMain's return does.

#include "platform/framewindow.h"
#include "platform/testing.h"
#include "ui/tmainapp.h"
#include "ui/tmainwindow.h"

#include <gtest/gtest.h>

#include <memory>

inline TMainWindow* StartApp(std::unique_ptr<TMainApp>& app) {
  app = std::make_unique<TMainApp>("Curvata");
  app->InitInstance();
  curvata::testing::ProcessEvents();
  return static_cast<TMainWindow*>(app->GetMainWindow()->GetClientWindow());
}

inline void EndApp(std::unique_ptr<TMainApp>& app) {
  app.reset();
  curvata::testing::ProcessEvents();
}

// A test of the running main window.
class RunningAppTest : public ::testing::Test {
 protected:
  void SetUp() override { win_ = StartApp(app_); }
  void TearDown() override { EndApp(app_); }

  curvata::testing::Image Plot() const { return curvata::testing::KeptPixels(win_->GetHandle()); }

  std::unique_ptr<TMainApp> app_;
  TMainWindow* win_ = nullptr;
};
