// SPDX-License-Identifier: MIT
#pragma once
// The layer's one kind of modal box: a text, a caption, one OK button, no
// icon, over the owner's top-level window. It runs a nested event loop, so
// paint requests and queued work go on while it is open.

#include "platform/wintypes.h"

#include <QString>

#include <functional>

class QMessageBox;

namespace curvata::qt {

// Returns IDOK however the box was closed.
int ShowMessageBox(HWND owner, const QString& text, const QString& caption);

// Told of every box just before it opens (tests close boxes through it).
using MessageBoxObserver = std::function<void(QMessageBox& box, HWND owner)>;
// Returns the observer it replaces.
MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace curvata::qt
