// SPDX-License-Identifier: MIT
// The bare dialog as a program of its own, for start-up time and memory
// against the real one: shown at once, the plot painted on first showing.
#include <QApplication>
#include <QStyleFactory>

#include "tests/bench/bare_dialog.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  BareDialog dialog;
  dialog.show();
  return app.exec();
}
