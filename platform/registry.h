// SPDX-License-Identifier: MIT
#pragma once
// The process's resources: every table registered so far, searched by name,
// the latest registration first.

#include "platform/resource.h"

namespace curvata {

const TDialogTemplate* FindDialogResource(const char* name);
const TIconImage* FindIconResource(const char* name);

}  // namespace curvata
