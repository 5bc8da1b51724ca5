// SPDX-License-Identifier: MIT
// One user action on the real window, from the input event until the
// repaint it causes has been flushed to the window's backing store
// (offscreen), side by side with a bare Qt dialog doing the same.
// Names: window/<case>/<impl>, impl curvata or bareqt.
#include <benchmark/benchmark.h>

#include <QBackingStore>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include <chrono>
#include <functional>
#include <string>

#include "platform/framewindow.h"
#include "platform/qt/handles.h"
#include "platform/qt/surfacewidget.h"
#include "platform/testing.h"
#include "resources/resource_ids.h"
#include "tests/bench/bare_dialog.h"
#include "tests/bench/eight_rows.h"
#include "tests/bench/flush_clock.h"
#include "ui/tmainapp.h"
#include "ui/tmainwindow.h"

namespace {

namespace ct = curvata::testing;

// The plot frame in client coordinates, edges exclusive.
constexpr QRect kPlot(10, 10, SAMPLE_COUNT, 166);

FlushClock& App() { return *static_cast<FlushClock*>(QCoreApplication::instance()); }

// The pixels a top-level window last flushed, in the coordinates of `widget`.
QImage Flushed(QWidget* widget, QRect area) {
  QBackingStore* store = widget->window()->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return {};
  const QImage& image = *static_cast<QImage*>(device);
  return image.copy(area.translated(widget->mapTo(widget->window(), QPoint()))).convertToFormat(
      QImage::Format_RGB32);
}

// What the benchmarks drive, for either program. Each action is real input.
struct Subject {
  bool ready = false;  // shown and active
  std::function<void()> enter, scaleUp, scaleDown, check, build, redraw;
  // The plot as the program keeps or paints it, client coordinates.
  std::function<QImage()> plot;
  QWidget* plotWidget = nullptr;
  QPoint plotOrigin;  // where the plot frame is in plotWidget
};

// Input to a bare widget by the same window-system path the helpers take.
void ClickAt(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    widget->mapTo(widget->window(), at));
}

void PressReturn() {
  if (QWindow* window = QGuiApplication::focusWindow()) QTest::keyClick(window, Qt::Key_Return);
}

QPoint ArrowOf(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

class Curvata {
 public:
  Curvata() : app_("Curvata") {
    app_.InitInstance();
    ct::ProcessEvents();
    win_ = static_cast<TMainWindow*>(app_.GetMainWindow()->GetClientWindow());
    const HWND dialog = win_->GetHandle();
    subject_.ready = ct::WaitForWindow(dialog);
    curvata::bench::TypeEightRows(dialog);

    const HWND bar = ct::DlgItem(dialog, ID_XSCALE_FIRST);
    const HWND box = ct::DlgItem(dialog, ID_ON_FIRST);
    const HWND build = ct::DlgItem(dialog, ID_BUILD);
    subject_.enter = [] { ct::PressKey(ct::Key::Return); };
    subject_.scaleUp = [bar] { ct::ClickScrollPart(bar, ct::ScrollPart::LineRight); };
    subject_.scaleDown = [bar] { ct::ClickScrollPart(bar, ct::ScrollPart::LineLeft); };
    subject_.check = [box] { ct::Click(box); };
    subject_.build = [build] { ct::Click(build); };
    subject_.redraw = [this] { win_->Redraw(); };
    subject_.plot = [dialog] { return curvata::qt::SurfaceOf(dialog)->Pixels().copy(kPlot); };
    subject_.plotWidget = curvata::qt::WidgetOf(dialog);
    subject_.plotOrigin = kPlot.topLeft();
  }
  ~Curvata() { ct::ProcessEvents(); }

  Subject& subject() { return subject_; }

 private:
  TMainApp app_;
  TMainWindow* win_ = nullptr;
  Subject subject_;
};

class Bare {
 public:
  Bare() {
    dialog_.show();
    dialog_.activateWindow();
    subject_.ready =
        QTest::qWaitForWindowExposed(&dialog_) && QTest::qWaitForWindowActive(&dialog_);
    ct::ProcessEvents();
    for (int i = 0; i < CURVE_COUNT; ++i) {
      dialog_.edit(i)->setFocus();
      QTest::keyClicks(dialog_.edit(i), QString::fromLatin1(curvata::bench::kFormulas[i]));
    }
    dialog_.edit(0)->setFocus();
    PressReturn();
    ct::ProcessEvents();

    QScrollBar* bar = dialog_.xScale(0);
    const QPoint up = ArrowOf(bar, QStyle::SC_ScrollBarAddLine);
    const QPoint down = ArrowOf(bar, QStyle::SC_ScrollBarSubLine);
    subject_.enter = PressReturn;
    subject_.scaleUp = [bar, up] { ClickAt(bar, up); };
    subject_.scaleDown = [bar, down] { ClickAt(bar, down); };
    subject_.check = [this] { ClickAt(dialog_.on(0), dialog_.on(0)->rect().center()); };
    subject_.build = [this] { ClickAt(dialog_.build(), dialog_.build()->rect().center()); };
    subject_.redraw = [this] { dialog_.PaintPlot(image_); };
    subject_.plot = [this] {
      QImage image(kPlot.size(), QImage::Format_RGB32);
      dialog_.PaintPlot(image);
      return image;
    };
    subject_.plotWidget = dialog_.plot();
  }
  ~Bare() {
    dialog_.hide();
    ct::ProcessEvents();
  }

  Subject& subject() { return subject_; }

 private:
  BareDialog dialog_;
  QImage image_{kPlot.size(), QImage::Format_RGB32};
  Subject subject_;
};

// The plot the program holds must be the one in its backing store.
bool PlotFlushed(const Subject& subject) {
  const QImage flushed = Flushed(subject.plotWidget, QRect(subject.plotOrigin, kPlot.size()));
  return !flushed.isNull() && flushed == subject.plot().convertToFormat(QImage::Format_RGB32);
}

using Action = std::function<void(Subject&, long long iteration)>;

template <typename Program>
void Input(benchmark::State& state, const Action& action) {
  Program program;
  Subject& subject = program.subject();
  if (!subject.ready || !PlotFlushed(subject)) {
    state.SkipWithError("the plot never reached the backing store");
    return;
  }
  long long iteration = 0;
  long long flushes = 0;
  for (auto _ : state) {
    App().Reset();
    const auto start = FlushClock::Clock::now();
    action(subject, iteration++);
    ct::ProcessEvents();
    if (App().Flushes() == 0) {
      state.SkipWithError("the action flushed nothing");
      return;
    }
    flushes += App().Flushes();
    state.SetIterationTime(std::chrono::duration<double>(App().LastFlush() - start).count());
  }
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(flushes),
                                                 benchmark::Counter::kAvgIterations);
  if (!PlotFlushed(subject)) state.SkipWithError("the last plot never reached the backing store");
}

// Drawing the eight curves into the plot's pixels, no flush.
template <typename Program>
void Redraw8(benchmark::State& state) {
  Program program;
  Subject& subject = program.subject();
  for (auto _ : state) {
    const auto start = FlushClock::Clock::now();
    subject.redraw();
    const auto end = FlushClock::Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  // One screen update stays scheduled however often the pixels changed.
  ct::ProcessEvents();
}

void Enter(Subject& s, long long) { s.enter(); }
// Back and forth between two neighbouring positions.
void Scale(Subject& s, long long i) { (i % 2 == 0 ? s.scaleUp : s.scaleDown)(); }
void Check(Subject& s, long long) { s.check(); }
void Build(Subject& s, long long) { s.build(); }

template <typename Program>
void Register(const std::string& kase, const char* impl, const Action& action) {
  benchmark::RegisterBenchmark(("window/" + kase + "/" + impl).c_str(),
                               [action](benchmark::State& s) { Input<Program>(s, action); })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

// Each case for both programs in turn, so that a change in the machine's
// load touches both alike.
void RegisterAll() {
  const struct {
    const char* name;
    Action action;
  } cases[] = {{"enter", Enter}, {"scale", Scale}, {"check", Check}, {"build", Build}};
  for (const auto& c : cases) {
    Register<Curvata>(c.name, "curvata", c.action);
    Register<Bare>(c.name, "bareqt", c.action);
  }
  benchmark::RegisterBenchmark("window/redraw8/curvata", Redraw8<Curvata>)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("window/redraw8/bareqt", Redraw8<Bare>)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  // Set here rather than through the test helpers, so that this file also
  // builds against the older trees scripts/bench compares with.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  FlushClock app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // A blinking caret would add flushes of its own.
  QApplication::setCursorFlashTime(0);
  benchmark::Initialize(&argc, argv);
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
