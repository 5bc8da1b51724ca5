// SPDX-License-Identifier: MIT
#include "platform/module.h"

#include "platform/qt/iconhandle.h"
#include "platform/qt/registry.h"

TModule* Module = nullptr;

TModule::TModule(const char* name) : name_(name ? name : "") {}

TModule::~TModule() {
  if (::Module == this) ::Module = nullptr;
}

const char* TModule::GetName() const { return name_.c_str(); }

// The process has one set of resources; every module finds all of them.
const TDialogTemplate* TModule::FindDialog(const char* name) const {
  return curvata::qt::FindDialogResource(name);
}

const TIconImage* TModule::FindIcon(const char* name) const {
  return curvata::qt::FindIconResource(name);
}

HICON LoadIconA(const TModule* module, const char* name) {
  const TIconImage* image =
      module ? module->FindIcon(name) : curvata::qt::FindIconResource(name);
  return curvata::qt::IconHandleOf(image);
}
