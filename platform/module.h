// SPDX-License-Identifier: MIT
#pragma once
// A module: a named holder of the program's resources, found by name.

#include "platform/resource.h"
#include "platform/wintypes.h"

#include <string>

class TModule {
 public:
  explicit TModule(const char* name);
  virtual ~TModule();
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;

  const char* GetName() const;

  // nullptr when the process has no resource of that name.
  const TDialogTemplate* FindDialog(const char* name) const;
  const TIconImage* FindIcon(const char* name) const;

 private:
  std::string name_;
};

// The program's own module: the application once one exists.
extern TModule* Module;

// The icon of that name from the module's resources; nullptr when there is none.
HICON LoadIconA(const TModule* module, const char* name);
