// SPDX-License-Identifier: MIT
#pragma once
// A dialog laid out from a named template of the program's resources. Its
// controls are made in template order when it is created; control objects of
// the dialog bind to the template's controls by id.

#include "platform/window.h"

#include <string>

class TDialog : public TWindow {
 public:
  // Made with new: a parent, or a frame that adopts it as its client, deletes it.
  TDialog(TWindow* parent, const char* resId, TModule* module = nullptr);
  ~TDialog() override;

  void Create() override;
  void CloseWindow(int retVal = 0) override;

 private:
  std::string resId_;
};
