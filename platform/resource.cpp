// SPDX-License-Identifier: MIT
#include "platform/resource.h"

#include "platform/qt/registry.h"

#include <cstring>
#include <vector>

namespace {

// Function-local, so a registrar in another file's static object may run first.
std::vector<TResourceTable>& Tables() {
  static std::vector<TResourceTable> tables;
  return tables;
}

bool Same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

void RegisterResources(const TResourceTable& table) { Tables().push_back(table); }

namespace curvata::qt {

const TDialogTemplate* FindDialogResource(const char* name) {
  const auto& tables = Tables();
  for (auto table = tables.rbegin(); table != tables.rend(); ++table)
    for (const TDialogResource& resource : table->dialogs)
      if (Same(resource.name, name)) return resource.dialog;
  return nullptr;
}

const TIconImage* FindIconResource(const char* name) {
  const auto& tables = Tables();
  for (auto table = tables.rbegin(); table != tables.rend(); ++table)
    for (const TIconResource& resource : table->icons)
      if (Same(resource.name, name)) return resource.icon;
  return nullptr;
}

}  // namespace curvata::qt
