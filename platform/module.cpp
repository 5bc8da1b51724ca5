// SPDX-License-Identifier: MIT
// TModule and its resource lookups, and the icon handles LoadIconA gives.
#include "platform/module.h"

#include "platform/iconhandle.h"

#include <map>
#include <memory>

TModule* Module = nullptr;

TModule::TModule(const char* name) : name_(name ? name : "") {}

TModule::~TModule() {
  if (::Module == this) ::Module = nullptr;
}

const char* TModule::GetName() const { return name_.c_str(); }

// The process has one set of resources; every module finds all of them.
const TDialogTemplate* TModule::FindDialog(const char* name) const {
  return curvata::FindDialogResource(name);
}

const TIconImage* TModule::FindIcon(const char* name) const {
  return curvata::FindIconResource(name);
}

HICON LoadIconA(const TModule* module, const char* name) {
  const TIconImage* image = module ? module->FindIcon(name) : curvata::FindIconResource(name);
  return curvata::IconHandleOf(image);
}

namespace curvata {

HICON IconHandleOf(const TIconImage* image) {
  if (!image) return nullptr;
  static std::map<const TIconImage*, std::unique_ptr<TIconHandle>> handles;
  auto& slot = handles[image];
  if (!slot) slot = std::make_unique<TIconHandle>(TIconHandle{image});
  return slot.get();
}

}  // namespace curvata
