// SPDX-License-Identifier: MIT
// libFuzzer target over the core: any text of up to 80 bytes (1..255) is scanned,
// evaluated and sampled. Sanitizers catch faults; the checks below catch broken rules.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "curves/tfunction.h"

namespace {

void Require(bool ok, const char *what, const char *text) {
  if (ok) return;
  std::fprintf(stderr, "broken rule: %s, text \"%s\"\n", what, text);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // The text stops at the first NUL, as a C string does; longer inputs are cut to 80.
  char text[TEXT_SIZE] = {};
  for (std::size_t i = 0; i < size && i + 1 < TEXT_SIZE && data[i] != 0; ++i)
    text[i] = static_cast<char>(data[i]);

  constexpr double xs[] = {0.0, 1.0, -2.5, 613.0, 1e308, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  Function probe(text);
  probe.get(0.0);
  Function again(text);  // one object for many gets, also after a failure
  for (double x : xs) {
    Function fresh(text);
    fresh.get(x);
    Require(fresh.status == 0 || fresh.status == -1, "status is 0 or -1", text);
    Require(fresh.status == probe.status && std::strcmp(fresh.error_msg, probe.error_msg) == 0,
            "failure depends on the text alone", text);
    Require(fresh.empty == probe.empty, "empty depends on the text alone", text);
    again.get(x);
    Require(again.status == probe.status, "status is kept over gets", text);
  }

  constexpr float scales[][2] = {{1.0f, 1.0f}, {0.7f, 2.0f}, {2.0f, 0.1f}, {0.0f, 1.9f}};
  TFunction rec;
  for (const auto &s : scales) {
    std::memcpy(rec.function, text, sizeof rec.function);
    rec.x_scale = s[0];
    rec.y_scale = s[1];
    rec.Rebuild();
    Require(rec.status == probe.status, "record status is the probe's", text);
    for (int v : rec.data) Require(v >= SAMPLE_MIN && v <= SAMPLE_MAX, "sample within [-82, 83]", text);
    rec.Get(37.5f);
    rec.Get(-1e30f);
  }
  return 0;
}
