// SPDX-License-Identifier: MIT
// The resource registry: the tables resource files register, searched by name.
#include "platform/resource.h"


#include <cstring>
#include <vector>

namespace {

// Function-local, so a registrar in another file's static object may run first.
std::vector<TResourceTable>& Tables() {
  static std::vector<TResourceTable> tables;
  return tables;
}

bool Same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// The resource of that name in one list of every table, the latest table first.
template <typename Resource>
const Resource* FindNamed(std::span<const Resource> TResourceTable::*list, const char* name) {
  const auto& tables = Tables();
  for (auto table = tables.rbegin(); table != tables.rend(); ++table)
    for (const Resource& resource : (*table).*list)
      if (Same(resource.name, name)) return &resource;
  return nullptr;
}

}  // namespace

void RegisterResources(const TResourceTable& table) { Tables().push_back(table); }

namespace curvata {

const TDialogTemplate* FindDialogResource(const char* name) {
  const TDialogResource* found = FindNamed(&TResourceTable::dialogs, name);
  return found ? found->dialog : nullptr;
}

const TIconImage* FindIconResource(const char* name) {
  const TIconResource* found = FindNamed(&TResourceTable::icons, name);
  return found ? found->icon : nullptr;
}

}  // namespace curvata
