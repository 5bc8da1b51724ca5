// SPDX-License-Identifier: MIT
#pragma once
// A loaded icon: the handle stands for one icon image of the resources; a
// backend makes it into a native icon only when a window shows it.

#include "platform/resource.h"
#include "platform/wintypes.h"

struct TIconHandle {
  const TIconImage* image;
};

namespace curvata {

// The one handle of that image, alive for the whole process; null for null.
HICON IconHandleOf(const TIconImage* image);

}  // namespace curvata
