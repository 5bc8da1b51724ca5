// SPDX-License-Identifier: MIT
// Widens a message box so that its whole caption shows.
#include "platform/qt/captionfit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>

#include <algorithm>

namespace curvata::qt {
namespace {

// Title bars carry up to four square buttons (menu or icon, minimise,
// maximise, close), each about one line of the title font high plus its
// padding, and the title its margins on either side.
constexpr int kTitleBarButtons = 4;
constexpr int kButtonPadding = 8;
constexpr int kTitleMargins = 24;
// No box narrower than this, whatever its caption.
constexpr int kMinimumWidth = 200;

}  // namespace

int CaptionWidth(const QString& caption) {
  // What Qt's own title bars use; window managers draw titles bold.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int buttons = kTitleBarButtons * (metrics.height() + kButtonPadding);
  return std::max(kMinimumWidth, metrics.horizontalAdvance(caption) + buttons + kTitleMargins);
}

void FitCaption(QMessageBox& box) {
  // The button row spans the box: its minimum width is the box's, less the
  // layout's margins. The box sizes itself from its layout when shown.
  auto* buttons = box.findChild<QDialogButtonBox*>();
  QLayout* layout = box.layout();
  if (!buttons || !layout) return;
  const QMargins margins = layout->contentsMargins();
  buttons->setMinimumWidth(CaptionWidth(box.windowTitle()) - margins.left() - margins.right());
}

}  // namespace curvata::qt
