// SPDX-License-Identifier: MIT
#include "curves/tfunction.h"

#include <cstring>

namespace {

// The value is truncated before it is scaled: trunc(trunc(v) * y_scale), in double.
int scaled(double v, float y_scale) {
  return trunc_to_int(static_cast<double>(trunc_to_int(v)) * static_cast<double>(y_scale));
}

}  // namespace

void TFunction::Rebuild() {
  Function f(function);
  f.get(0.0);  // the probe: failure depends on the text alone, never on X
  status = f.status;
  static_assert(sizeof error_msg == sizeof f.error_msg);
  std::memcpy(error_msg, f.error_msg, sizeof error_msg);
  // A failed row keeps its old samples and blank flag, so it is still drawn as before.
  if (status != 0) return;

  for (int i = 0; i < SAMPLE_COUNT; ++i) {
    empty = f.empty;
    // A float times a small int is exact in double; the single-precision scale is the point.
    const double v = f.get(static_cast<double>(i) * static_cast<double>(x_scale));
    int s = scaled(v, y_scale);
    if (s > SAMPLE_MAX) s = SAMPLE_MAX;
    if (s < SAMPLE_MIN) s = SAMPLE_MIN;
    data[i] = s;
  }
}

int TFunction::Get(float arg) {
  Function f(function);
  f.get(0.0);
  status = f.status;
  if (status != 0 || empty != 0) return 0;
  return scaled(f.get(static_cast<double>(arg) * static_cast<double>(x_scale)), y_scale);
}
