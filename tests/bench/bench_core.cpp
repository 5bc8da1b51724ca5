// SPDX-License-Identifier: MIT
// How long one resampling takes: a probe plus 614 evaluations, each a full rescan.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

#include "curves/tfunction.h"

namespace {

constexpr const char *kTypical = "SIN(X/10)*40";
constexpr const char *kLong = "SIN(X/10)*40+COS(X/7)*20-ABS(X-300)/10+SQR(X/100)+TG(X/50)-LN(X+1)*QUAD(X/9.5)+1";
static_assert(std::string_view(kLong).size() == 80);

void Rebuild(benchmark::State &state, const char *text) {
  TFunction rec;
  std::strncpy(rec.function, text, sizeof rec.function - 1);
  rec.x_scale = 0.7f;
  for (auto _ : state) {
    rec.Rebuild();
    benchmark::DoNotOptimize(rec.data);
  }
  state.SetItemsProcessed(state.iterations() * SAMPLE_COUNT);
}

void Get(benchmark::State &state, const char *text) {
  Function f(text);
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.get(x));
    x += 0.7;
  }
}

BENCHMARK_CAPTURE(Rebuild, typical, kTypical);
BENCHMARK_CAPTURE(Rebuild, long80, kLong);
BENCHMARK_CAPTURE(Get, typical, kTypical);
BENCHMARK_CAPTURE(Get, long80, kLong);

}  // namespace
