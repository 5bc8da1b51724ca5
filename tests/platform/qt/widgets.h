// SPDX-License-Identifier: MIT
#pragma once
// For the tests of the Qt backend: the widget behind a handle, and readable
// failure messages for Qt's geometry types.

#include "platform/qt/handles.h"
#include "tests/platform/fixture.h"

#include <QRect>
#include <QWidget>

#include <ostream>

inline QWidget* ItemWidget(const DialogTest& test, int id) {
  return curvata::qt::WidgetOf(test.Item(id));
}

inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
  *os << "QSize(" << s.width() << " x " << s.height() << ")";
}
