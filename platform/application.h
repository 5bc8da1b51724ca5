// SPDX-License-Identifier: MIT
#pragma once
// The application: the process's one module, its main window and the message
// loop. Run calls InitMainWindow, creates and shows the main window, and
// dispatches until that window is closed.

#include "platform/except.h"
#include "platform/module.h"
#include "platform/window.h"

#include <cstddef>
#include <memory>
#include <string>

class TFrameWindow;

class TApplication : public TModule {
 public:
  // Makes this application the process's module: gModule is set to it. There
  // is no application dictionary; its slot takes only null.
  explicit TApplication(const char* name, TModule*& gModule = ::Module,
                        std::nullptr_t appDict = nullptr);
  ~TApplication() override;

  // Start-up values, handed over by the process entry before OwlMain runs.
  static void InitCmdShow(int cmdShow);
  static void InitCmdLine(const std::string& cmdLine);
  static const std::string& GetInitCmdLine();

  virtual int Run();
  // Run's two halves: InitInstance calls InitMainWindow and creates and shows
  // the main window; MessageLoop dispatches until it is closed.
  virtual void InitInstance();
  virtual int MessageLoop();
  virtual void InitMainWindow();

  // The application owns its main window (made with new) and deletes it.
  void SetMainWindow(TFrameWindow* window);
  TFrameWindow* GetMainWindow() const;

  // Modal over its owner, one OK button, no icon. Paint requests are still
  // delivered while it is open. Returns IDOK when closed in any way.
  int MessageBox(HWND owner, const char* text, const char* caption, unsigned type = MB_OK);

 private:
  struct Loop;
  void MainWindowDestroyed();

  TFrameWindow* mainWindow_ = nullptr;
  std::unique_ptr<Loop> loop_;
};

// The program's main function, defined by the program.
int OwlMain(int argc, char* argv[]);

// Reports an exception that escaped OwlMain; the result becomes the exit code.
int HandleGlobalException(const xmsg& x, const char* caption, const char* canResume = nullptr);
