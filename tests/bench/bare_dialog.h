// SPDX-License-Identifier: MIT
#pragma once
// The yardstick of the window benchmarks: a plain Qt 6 dialog with the same
// controls at the same places, painting the same plot with QPainter. It
// samples through the same curve records; the evaluator is measured apart.

#include "curves/tfunction.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QImage;
class QLineEdit;
class QPushButton;
class QScrollBar;

class BareDialog : public QWidget {
 public:
  BareDialog();
  ~BareDialog() override;

  QLineEdit* edit(int row) const { return edits_[row]; }
  QScrollBar* xScale(int row) const { return xScales_[row]; }
  QCheckBox* on(int row) const { return ons_[row]; }
  QPushButton* build() const { return build_; }
  QWidget* plot() const;

  // Paints the plot as its paint event does, into an image of its size.
  void PaintPlot(QImage& image) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Plot;

  void Resample(int row);
  void ShowRows();
  void ShowSum();

  std::array<TFunction, CURVE_COUNT> rows_;
  std::array<QLineEdit*, CURVE_COUNT> edits_{};
  std::array<QScrollBar*, CURVE_COUNT> xScales_{};
  std::array<QScrollBar*, CURVE_COUNT> yScales_{};
  std::array<QCheckBox*, CURVE_COUNT> ons_{};
  QPushButton* build_ = nullptr;
  Plot* plot_ = nullptr;
};
