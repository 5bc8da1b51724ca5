// SPDX-License-Identifier: MIT
#pragma once
// A loaded icon (iconhandle.h) as a Qt icon, made from its XPM image.

#include "platform/iconhandle.h"

#include <QIcon>

namespace curvata::qt {

// A null icon for a null handle or an unreadable image.
QIcon IconOf(HICON icon);

}  // namespace curvata::qt
