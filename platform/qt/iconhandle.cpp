// SPDX-License-Identifier: MIT
// Icon handles made into Qt icons from their XPM images, and window icons
// completed from the icon theme set.
#include "platform/qt/iconhandle.h"

#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace curvata::qt {

namespace {

// Qt reads as many lines as the XPM header promises; check that they exist.
bool Complete(std::span<const char* const> xpm) {
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (xpm.empty() || !xpm[0] ||
      std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4)
    return false;
  if (width <= 0 || height <= 0 || colours <= 0 || perPixel <= 0) return false;
  const auto lines = static_cast<std::size_t>(1 + colours + height);
  if (xpm.size() < lines) return false;
  for (std::size_t i = 0; i < lines; ++i)
    if (!xpm[i]) return false;
  return true;
}

}  // namespace

QIcon IconOf(HICON icon) {
  if (!icon || !icon->image || !Complete(icon->image->xpm)) return {};
  const QPixmap pixmap(icon->image->xpm.data());
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon WindowIconOf(HICON icon) {
  QIcon qicon = IconOf(icon);
  if (qicon.isNull()) return qicon;
  const QDir theme(QStringLiteral(":/curvata/icons"));
  for (const QString& name : theme.entryList(QDir::Files, QDir::Name)) {
    const QPixmap pixmap(theme.filePath(name));
    if (!pixmap.isNull() && !qicon.availableSizes().contains(pixmap.size())) qicon.addPixmap(pixmap);
  }
  return qicon;
}

}  // namespace curvata::qt
