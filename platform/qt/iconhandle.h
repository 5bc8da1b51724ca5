// SPDX-License-Identifier: MIT
#pragma once
// A loaded icon: the handle stands for one XPM image of the resources and is
// made into a Qt icon only when a window shows it.

#include "platform/resource.h"
#include "platform/wintypes.h"

#include <QIcon>

struct TIconHandle {
  const TIconImage* image;
};

namespace curvata::qt {

// The one handle of that image, alive for the whole process.
HICON IconHandleOf(const TIconImage* image);
// A null icon for a null handle or an unreadable image.
QIcon IconOf(HICON icon);

}  // namespace curvata::qt
