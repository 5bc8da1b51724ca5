// SPDX-License-Identifier: MIT
#include "tests/bench/bare_dialog.h"

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace {

// The main window's template, in dialog units, in the same creation order.
enum class Kind { Group, Edit, Bar, Check, Push };
// An item carries no id or row number: its row follows from its place among the items of its kind.
struct Item {
  Kind kind;
  const char* text;
  int x, y, cx, cy;
};

// The order is part of the meaning. The constructor gives the n-th edit and the n-th check to row
// n, and the first eight bars to the X scales, the next eight to the Y scales. Moving an entry
// within its kind rewires it.
constexpr Item kItems[] = {
    {Kind::Group, "Control", 360, 112, 56, 142},
    {Kind::Group, "On", 324, 112, 30, 142},
    {Kind::Group, "Y Scale", 242, 112, 76, 142},
    {Kind::Group, "X Scale", 160, 112, 76, 142},
    {Kind::Group, "Functions f(x) (0 < x < 640)", 6, 112, 148, 142},
    {Kind::Edit, "", 12, 124, 136, 12},   {Kind::Edit, "", 12, 141, 136, 12},
    {Kind::Edit, "", 12, 157, 136, 12},   {Kind::Edit, "", 12, 173, 136, 12},
    {Kind::Edit, "", 12, 189, 136, 12},   {Kind::Edit, "", 12, 205, 136, 12},
    {Kind::Edit, "", 12, 221, 136, 12},   {Kind::Edit, "", 12, 237, 136, 12},
    {Kind::Bar, "", 166, 124, 64, 10},    {Kind::Bar, "", 166, 141, 64, 10},
    {Kind::Bar, "", 166, 158, 64, 10},    {Kind::Bar, "", 166, 174, 64, 10},
    {Kind::Bar, "", 166, 190, 64, 10},    {Kind::Bar, "", 166, 206, 64, 10},
    {Kind::Bar, "", 166, 222, 64, 10},    {Kind::Bar, "", 166, 238, 64, 10},
    {Kind::Bar, "", 248, 124, 64, 10},    {Kind::Bar, "", 248, 141, 64, 10},
    {Kind::Bar, "", 248, 158, 64, 10},    {Kind::Bar, "", 248, 174, 64, 10},
    {Kind::Bar, "", 248, 190, 64, 10},    {Kind::Bar, "", 248, 206, 64, 10},
    {Kind::Bar, "", 248, 222, 64, 10},    {Kind::Bar, "", 248, 238, 64, 10},
    {Kind::Check, "1", 330, 122, 20, 12}, {Kind::Check, "2", 330, 139, 20, 12},
    {Kind::Check, "3", 330, 157, 20, 12}, {Kind::Check, "4", 330, 173, 20, 12},
    {Kind::Check, "5", 330, 189, 20, 12}, {Kind::Check, "6", 330, 204, 20, 12},
    {Kind::Check, "7", 330, 221, 20, 12}, {Kind::Check, "8", 330, 237, 20, 12},
    {Kind::Push, "Redraw", 366, 124, 44, 12},
    {Kind::Push, "Build", 366, 144, 44, 12},
    {Kind::Push, "Play", 366, 164, 44, 12},
    {Kind::Push, "Toggle Mic.", 366, 184, 44, 12},
    {Kind::Push, "Exit", 366, 236, 44, 12},
};

// Base units 6 x 13, each edge rounded on its own.
int ToX(int x) { return (x * 6 + 2) / 4; }
// Adding half the divisor makes the integer division round to nearest, for coordinates that are
// not negative: 124 gives (1612 + 4) / 8 = 202.
int ToY(int y) { return (y * 13 + 4) / 8; }
// Sizes are differences of rounded edges, so equal heights in units can differ by a pixel: 12
// units at y 124 span 202 to 221, which is 19 pixels, but at y 141 they span 229 to 249, which is
// 20.
QRect ToRect(const Item& item) {
  return QRect(ToX(item.x), ToY(item.y), ToX(item.x + item.cx) - ToX(item.x),
               ToY(item.y + item.cy) - ToY(item.y));
}

// The template's 422 x 260 dialog units through ToX and ToY.
constexpr int kWidth = 633;
constexpr int kHeight = 423;
// One column per sample. The + 1 counts the bottom row itself, so a sample of SAMPLE_MIN lands on
// row height - 1. The 10 taken off is the plot's top, and kZero repeats it: change them together.
constexpr QRect kPlotRect(10, 10, SAMPLE_COUNT, PLOT_ZERO_Y - SAMPLE_MIN + 1 - 10);
constexpr int kZero = PLOT_ZERO_Y - 10;  // the zero line in the plot's rows

}  // namespace

// The plot: frame, grid, axis and either the enabled rows or their sum.
class BareDialog::Plot : public QWidget {
 public:
  // Keeps a reference to the dialog's rows, not a copy, so each paint shows their present data.
  Plot(const std::array<TFunction, CURVE_COUNT>& rows, QWidget* parent)
      : QWidget(parent), rows_(rows) {
    // Qt then skips erasing the background, so Paint has to cover every pixel; its black fill
    // does.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  bool showSum = false;
  // A snapshot filled by ShowSum. Later row changes do not alter it; they only clear showSum.
  int sum[SAMPLE_COUNT] = {};

  // Works in the plot's own coordinates, so the widget and PaintPlot's image get the same picture.
  // Later steps cover earlier ones: fill, grid, axis, curves.
  void Paint(QPainter& painter) const {
    const int width = kPlotRect.width(), height = kPlotRect.height();
    painter.fillRect(0, 0, width, height, Qt::black);
    painter.setPen(QColor(128, 128, 128));
    for (int x = 7; x < width; x += 20) painter.drawLine(x, 0, x, height - 1);
    for (int y = 3; y < height; y += 20) painter.drawLine(0, y, width - 1, y);
    painter.setPen(QColor(0, 255, 255));
    painter.drawLine(0, kZero, width - 1, kZero);
    if (showSum) {
      painter.setPen(Qt::white);
      DrawCurve(painter, sum);
      return;
    }
    // Counts from 1 for the shade: row 1 gets 240 - 10 = 230, row 8 gets 160. Where curves cross,
    // the higher row is on top.
    for (int r = 1; r <= CURVE_COUNT; ++r) {
      const TFunction& row = rows_[r - 1];
      if (row.on == 0 || row.empty != 0) continue;
      const int v = 240 - 10 * r;
      painter.setPen(QColor(v, v, 0));
      DrawCurve(painter, row.data);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    Paint(painter);
  }

 private:
  // The extra first point sits on the zero line in column 0, the same column as sample 0, so the
  // curve starts with a vertical stroke from the axis. Rows grow downwards, hence the subtraction:
  // a sample of 50 is drawn 50 rows above the axis.
  static void DrawCurve(QPainter& painter, const int (&samples)[SAMPLE_COUNT]) {
    QPolygon line(SAMPLE_COUNT + 1);
    line[0] = QPoint(0, kZero);
    for (int j = 0; j < SAMPLE_COUNT; ++j) line[j + 1] = QPoint(j, kZero - samples[j]);
    painter.drawPolyline(line);
  }

  const std::array<TFunction, CURVE_COUNT>& rows_;
};

BareDialog::BareDialog() {
  setWindowTitle(QStringLiteral("Bare dialog"));
  setFixedSize(kWidth, kHeight);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  setFont(font);

  // Made before the controls because the Redraw button connects to plot_ in the loop.
  plot_ = new Plot(rows_, this);
  plot_->setGeometry(kPlotRect);
  int edits = 0, bars = 0, checks = 0;
  for (const Item& item : kItems) {
    const QString text = QString::fromLatin1(item.text);
    QWidget* control = nullptr;
    switch (item.kind) {
      case Kind::Group: control = new QGroupBox(text, this); break;
      case Kind::Edit: {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(80);
        const int row = edits++;
        edits_[row] = edit;
        // Typed text reaches the rows only on Enter; until then a bar or check resamples the text
        // last taken.
        connect(edit, &QLineEdit::returnPressed, this, &BareDialog::ShowRows);
        control = edit;
        break;
      }
      case Kind::Bar: {
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setRange(0, 20);
        bar->setPageStep(10);
        // Set before the connect below, so the starting value triggers no Resample. Position 10
        // stands for a scale of 1.0.
        bar->setValue(10);
        const int index = bars++;
        // Index 3 is row 3's X scale, index 11 is row 3's Y scale.
        const int row = index % CURVE_COUNT;
        (index < CURVE_COUNT ? xScales_ : yScales_)[row] = bar;
        connect(bar, &QScrollBar::valueChanged, this, [this, row, index](int value) {
          float& scale = index < CURVE_COUNT ? rows_[row].x_scale : rows_[row].y_scale;
          scale = static_cast<float>(value * 0.1);
          Resample(row);
        });
        control = bar;
        break;
      }
      case Kind::Check: {
        auto* box = new QCheckBox(text, this);
        box->setChecked(true);
        const int row = checks++;
        ons_[row] = box;
        connect(box, &QCheckBox::toggled, this, [this, row](bool checked) {
          rows_[row].on = checked ? 1 : 0;
          Resample(row);
        });
        control = box;
        break;
      }
      case Kind::Push: {
        auto* button = new QPushButton(text, this);
        // Buttons are told apart by their label, so these strings must match kItems exactly.
        if (text == QLatin1String("Build")) {
          build_ = button;
          connect(button, &QPushButton::clicked, this, &BareDialog::ShowSum);
        } else if (text == QLatin1String("Redraw")) {
          connect(button, &QPushButton::clicked, plot_, qOverload<>(&QWidget::update));
        } else if (text == QLatin1String("Exit")) {
          connect(button, &QPushButton::clicked, this, &QWidget::close);
        }
        control = button;
        break;
      }
    }
    control->setGeometry(ToRect(item));
    // The boxes are siblings of the controls they frame, not their parents, so they go to the
    // bottom of the stacking order.
    if (item.kind == Kind::Group) control->lower();
  }
  edits_[0]->setFocus();
}

// The child widgets are deleted by the base class, after rows_ is gone, so a destructor of Plot
// must not read the rows.
BareDialog::~BareDialog() = default;

// Defined here because turning a Plot pointer into a QWidget pointer needs the full class.
QWidget* BareDialog::plot() const { return plot_; }

void BareDialog::PaintPlot(QImage& image) const {
  QPainter painter(&image);
  plot_->Paint(painter);
}

void BareDialog::keyPressEvent(QKeyEvent* event) {
  // A dialog's Escape would close it; this one stays, as the main window does.
  if (event->key() == Qt::Key_Escape) return event->accept();
  QWidget::keyPressEvent(event);
}

// Rebuilds one row from its stored text and leaves the others' data alone. Changing a row also
// switches the plot back from the sum to the rows.
void BareDialog::Resample(int row) {
  rows_[row].Rebuild();
  plot_->showSum = false;
  plot_->update();
}

void BareDialog::ShowRows() {
  for (int row = 0; row < CURVE_COUNT; ++row) {
    TFunction& curve = rows_[row];
    // Cut to leave one byte for the terminator, which memcpy does not bring along.
    const QByteArray text = edits_[row]->text().toLatin1().left(sizeof curve.function - 1);
    std::memcpy(curve.function, text.constData(), text.size());
    curve.function[text.size()] = '\0';
    curve.Rebuild();
  }
  plot_->showSum = false;
  plot_->update();
}

// Adds up the data the rows already hold, without reading the edits or rebuilding. The clamp
// follows each addition, so row order can matter: at the maximum M, adding 10 and then -10 ends at
// M - 10, not M.
void BareDialog::ShowSum() {
  std::fill(std::begin(plot_->sum), std::end(plot_->sum), 0);
  for (const TFunction& row : rows_) {
    if (row.on == 0 || row.empty != 0) continue;
    for (int j = 0; j < SAMPLE_COUNT; ++j)
      plot_->sum[j] = std::clamp(plot_->sum[j] + row.data[j], SAMPLE_MIN, SAMPLE_MAX);
  }
  plot_->showSum = true;
  plot_->update();
}
