// SPDX-License-Identifier: MIT
// The main loop's work for one user action: resampling a row and redrawing
// the whole plot, on the real window (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstring>
#include <memory>

#include "platform/framewindow.h"
#include "platform/testing.h"
#include "ui/tmainapp.h"
#include "ui/tmainwindow.h"

namespace {

constexpr const char *kFormulas[CURVE_COUNT] = {
    "SIN(X/10)*40", "COS(X/20)*60", "X/4-60",      "QUAD(X/20)*30",
    "TG(X/50)*10",  "LN(X+1)*10",   "SQR(X/50)-40", "ABS(X-300)/4-40"};

class Window {
 public:
  Window() : app_("Curvata") {
    app_.InitInstance();
    curvata::testing::ProcessEvents();
    win_ = static_cast<TMainWindow *>(app_.GetMainWindow()->GetClientWindow());
    for (int i = 0; i < CURVE_COUNT; ++i) {
      std::strcpy(win_->f[i]->function, kFormulas[i]);
      win_->f[i]->Rebuild();
    }
  }
  TMainWindow &operator*() { return *win_; }

 private:
  TMainApp app_;
  TMainWindow *win_ = nullptr;
};

void Redraw(benchmark::State &state) {
  Window win;
  for (auto _ : state) (*win).Redraw();
}

void BuildSum(benchmark::State &state) {
  Window win;
  for (auto _ : state) (*win).Rebuild();
}

// What one step of a scale bar costs: one row resampled, the plot redrawn.
void ScaleStep(benchmark::State &state) {
  Window win;
  float scale = 0.1f;
  for (auto _ : state) {
    (*win).f[0]->x_scale = scale;
    (*win).f[0]->Rebuild();
    (*win).Redraw();
    scale = scale >= 2.0f ? 0.1f : scale + 0.1f;
  }
}

BENCHMARK(Redraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildSum)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
