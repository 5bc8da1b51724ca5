// SPDX-License-Identifier: MIT
// The display's bell, behind a replaceable function.
#include "platform/qt/bell.h"

#include <QApplication>

#include <utility>

namespace curvata::qt {
namespace {

BellFunction& Bell() {
  static BellFunction bell;
  return bell;
}

}  // namespace

void RingBell() {
  if (const BellFunction& bell = Bell()) bell();
  else QApplication::beep();
}

BellFunction SetBell(BellFunction bell) { return std::exchange(Bell(), std::move(bell)); }

}  // namespace curvata::qt
