// SPDX-License-Identifier: MIT
#pragma once
// A loaded icon (iconhandle.h) as a Qt icon, made from its XPM image.

#include "platform/iconhandle.h"

#include <QIcon>

namespace curvata::qt {

// A null icon for a null handle or an unreadable image.
QIcon IconOf(HICON icon);
// The icon of a top-level window: the resource image at its own size, and
// the program's icon theme set (icons.qrc, when linked in) at every other
// size, so that docks and task switchers need not scale it.
QIcon WindowIconOf(HICON icon);

}  // namespace curvata::qt
