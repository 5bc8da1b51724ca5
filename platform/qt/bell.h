// SPDX-License-Identifier: MIT
#pragma once
// The display's bell, rung when a control refuses what the user did. The
// ringing goes through a replaceable function, so tests can count it.

#include <functional>

namespace curvata::qt {

void RingBell();

// Replaces what RingBell does (an empty function restores the display's
// bell); returns the function it replaces.
using BellFunction = std::function<void()>;
BellFunction SetBell(BellFunction bell);

}  // namespace curvata::qt
