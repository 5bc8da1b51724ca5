// SPDX-License-Identifier: MIT
// The plot's full redraw through GDI (eight rows, under Wine), side by side
// with a bare Win32 window drawing the same points with one pen per row
// (platform/win32/systesting.cpp's BareRedraw). Rounds alternate the two, so
// that a change in the machine's load touches both alike; prints one JSON
// line per program (median microseconds per redraw) and their ratio.
#include "curves/tfunction.h"
#include "platform/framewindow.h"
#include "platform/testing.h"
#include "platform/win32/native.h"
#include "platform/win32/systesting.h"
#include "resources/resource_ids.h"
#include "tests/bench/eight_rows.h"
#include "ui/tmainapp.h"
#include "ui/tmainwindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

namespace ct = curvata::testing;
namespace sys = curvata::win32::test;
using Clock = std::chrono::steady_clock;

int Rounds() {
  const char* rounds = std::getenv("CURVATA_BENCH_ROUNDS");
  return rounds ? std::max(1, std::atoi(rounds)) : 15;
}

// Microseconds per call of `redraw`, over a batch of them.
template <typename Redraw>
double Time(Redraw redraw, int batch) {
  const auto start = Clock::now();
  for (int i = 0; i < batch; ++i) {
    redraw();
    sys::FlushDrawing();
  }
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / batch;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Run() {
  TMainApp app("Curvata");
  app.InitInstance();
  ct::ProcessEvents();
  auto* win = static_cast<TMainWindow*>(app.GetMainWindow()->GetClientWindow());
  const HWND dialog = win->GetHandle();
  if (!ct::WaitForWindow(dialog)) {
    std::fprintf(stderr, "bench_gdi: the window never came up\n");
    return 1;
  }
  curvata::bench::TypeEightRows(dialog);

  // The same points for the bare window, in the rows' shades.
  std::vector<sys::BarePlotRow> rows;
  for (int r = 0; r < CURVE_COUNT; ++r) {
    const TFunction& f = *win->f[r];
    if (f.on == 0 || f.empty != 0) continue;
    sys::BarePlotRow row;
    const int v = 230 - 10 * r;
    row.colour = static_cast<curvata::win32::Colour>(v | v << 8);
    for (int j = 0; j < SAMPLE_COUNT; ++j) {
      row.x.push_back(10 + j);
      row.y.push_back(PLOT_ZERO_Y - f.data[j]);
    }
    rows.push_back(std::move(row));
  }
  if (rows.size() != CURVE_COUNT) {
    std::fprintf(stderr, "bench_gdi: %zu of %d rows plot\n", rows.size(), CURVE_COUNT);
    return 1;
  }
  const curvata::win32::Handle bare = sys::MakeBareWindow(633, 423);
  ct::ProcessEvents();

  constexpr int kBatch = 20;
  std::vector<double> curvata, baregdi;
  Time([&] { win->Redraw(); }, kBatch);  // warm up both
  Time([&] { sys::BareRedraw(bare, rows); }, kBatch);
  for (int round = Rounds(); round > 0; --round) {
    curvata.push_back(Time([&] { win->Redraw(); }, kBatch));
    baregdi.push_back(Time([&] { sys::BareRedraw(bare, rows); }, kBatch));
    ct::ProcessEvents();
  }
  const double c = Median(curvata), b = Median(baregdi);
  std::printf("{\"name\": \"gdi/redraw8/curvata\", \"us\": %.1f}\n", c);
  std::printf("{\"name\": \"gdi/redraw8/baregdi\", \"us\": %.1f}\n", b);
  std::printf("{\"name\": \"gdi/redraw8/ratio\", \"ratio\": %.3f}\n", c / b);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return ct::RunWindowTests(argc, argv, Run); }
