// SPDX-License-Identifier: MIT
// The frame's window icon: the resource image at its own size, and the icon
// theme's set (icons.qrc, linked into this binary) at every other size.

#include "platform/qt/handles.h"
#include "platform/testing.h"
#include "tests/platform/fixture.h"

#include <QIcon>
#include <QWidget>

#include <algorithm>

namespace {

TEST_F(DialogTest, FrameIconCarriesTheThemeSetBesideItsResourceImage) {
  const QIcon icon = curvata::qt::WidgetOf(frame->GetHandle())->windowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
    EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
  // The resource's own image stays, at its size.
  EXPECT_TRUE(sizes.contains(QSize(4, 2)));
  // Asked per size at ratio 1, as the window system asks for each image.
  const QImage own = icon.pixmap(QSize(4, 2), 1.0).toImage();
  EXPECT_EQ(own.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(own.pixel(3, 1), qRgb(0, 0, 255));
  // A child window keeps its class icon alone.
  EXPECT_EQ(curvata::qt::WidgetOf(DialogHandle())->windowIcon().availableSizes().size(), 1);
}

}  // namespace
