// SPDX-License-Identifier: MIT
// The engine's SIN, COS and LN against MPFR's correctly rounded values: every
// result within 1 ulp of the exact value; how many are not correctly rounded is
// printed per set (none, when last measured).
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/elementary.h"

namespace {

enum class Fn { sin, cos, ln };

double from_bits(std::uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// A number held at 300 bits, freed on scope exit.
struct Mp {
  mpfr_t v;
  Mp() { mpfr_init2(v, 300); }
  ~Mp() { mpfr_clear(v); }
  Mp(const Mp &) = delete;
  Mp &operator=(const Mp &) = delete;
};

void exact(Fn f, double x, mpfr_t out) {
  Mp a;
  mpfr_set_d(a.v, x, MPFR_RNDN);
  switch (f) {
    case Fn::sin: mpfr_sin(out, a.v, MPFR_RNDN); break;
    case Fn::cos: mpfr_cos(out, a.v, MPFR_RNDN); break;
    case Fn::ln: mpfr_log(out, a.v, MPFR_RNDN); break;
  }
}

double engine(Fn f, double x) {
  switch (f) {
    case Fn::sin: return elementary::sin(x);
    case Fn::cos: return elementary::cos(x);
    case Fn::ln: return elementary::ln(x);
  }
  return 0.0;
}

const char *name(Fn f) { return f == Fn::sin ? "sin" : f == Fn::cos ? "cos" : "ln"; }

// Walks a set of arguments: each result within 1 ulp (of the exact value, in
// the binade of the exact value, subnormal spacing below 2^-1022); prints the
// number not correctly rounded.
void check_set(Fn f, const std::string &set, const std::vector<double> &args) {
  long misrounded = 0;
  for (double x : args) {
    const double y = engine(f, x);
    Mp e;
    exact(f, x, e.v);
    if (!mpfr_number_p(e.v) || mpfr_zero_p(e.v)) {
      // NaN, infinities and exact zeros (sin 0, ln 1) must come out exactly.
      mpfr_t y53;
      mpfr_init2(y53, 53);
      mpfr_set_d(y53, y, MPFR_RNDN);
      const bool same = (mpfr_nan_p(e.v) && std::isnan(y)) || (!mpfr_nan_p(e.v) && mpfr_equal_p(e.v, y53) &&
                                                                 mpfr_signbit(e.v) == std::signbit(y));
      mpfr_clear(y53);
      EXPECT_TRUE(same) << name(f) << "(" << std::hexfloat << x << ") = " << y;
      continue;
    }
    Mp d;
    mpfr_sub_d(d.v, e.v, y, MPFR_RNDN);
    const long exp = mpfr_get_exp(e.v);  // |e| in [2^(exp-1), 2^exp)
    const long ulp_exp = exp - 53 < -1074 ? -1074 : exp - 53;
    mpfr_mul_2si(d.v, d.v, -ulp_exp, MPFR_RNDN);
    const double ulps = std::fabs(mpfr_get_d(d.v, MPFR_RNDN));
    EXPECT_LE(ulps, 1.0) << name(f) << "(" << std::hexfloat << x << ") = " << y;
    if (mpfr_cmp_d(e.v, y) != 0) {
      mpfr_t r;
      mpfr_init2(r, 53);
      mpfr_set(r, e.v, MPFR_RNDN);
      if (mpfr_get_d(r, MPFR_RNDN) != y) ++misrounded;
      mpfr_clear(r);
    }
  }
  std::printf("%-4s %-28s %7zu arguments, %ld not correctly rounded\n", name(f), set.c_str(), args.size(),
              misrounded);
}

// c and the `each` doubles on either side of it.
void push_with_neighbours(std::vector<double> &v, double c, int each) {
  double lo = c, hi = c;
  v.push_back(c);
  for (int i = 0; i < each; ++i) {
    lo = std::nextafter(lo, 0.0);
    hi = std::nextafter(hi, INFINITY);
    v.push_back(lo);
    v.push_back(hi);
  }
}

// Seeded doubles whose bit patterns are uniform over the finite numbers of one sign
// (so every binade counts the same), both signs when `signs`.
std::vector<double> random_whole_range(std::uint64_t seed, std::size_t n, bool signs) {
  std::mt19937_64 g(seed);
  std::vector<double> v;
  while (v.size() < n) {
    std::uint64_t u = g() & 0x7fffffffffffffffu;
    if ((u >> 52) == 0x7ff) continue;
    if (signs && (g() & 1)) u |= 0x8000000000000000u;
    v.push_back(from_bits(u));
  }
  return v;
}

std::vector<double> random_uniform(std::uint64_t seed, std::size_t n, double lo, double hi) {
  std::mt19937_64 g(seed);
  std::vector<double> v;
  for (std::size_t i = 0; i < n; ++i)
    v.push_back(lo + (hi - lo) * (static_cast<double>(g() >> 11) * 0x1p-53));
  return v;
}

// X = i * scale, i = 0..613, each scale the bars give: position/10 in float.
std::vector<double> plot_arguments(double offset) {
  std::vector<double> v;
  for (int p = 0; p <= 20; ++p) {
    const float scale = static_cast<float>(p * 0.1);
    for (int i = 0; i <= 613; ++i) v.push_back(static_cast<double>(i) * static_cast<double>(scale) + offset);
  }
  return v;
}

// The doubles nearest k*pi/2 and their neighbours, for k small and for k*pi/2 near
// every power of ten up to 1e308, and the double nearest a multiple of pi/2 of all
// (6381956970095103 * 2^797, after Muller's "Elementary Functions").
std::vector<double> near_multiples_of_half_pi() {
  std::vector<double> centres;
  Mp half_pi, t;
  mpfr_const_pi(half_pi.v, MPFR_RNDN);
  mpfr_div_2ui(half_pi.v, half_pi.v, 1, MPFR_RNDN);
  for (int k = 1; k <= 2000; ++k) {
    mpfr_mul_ui(t.v, half_pi.v, k, MPFR_RNDN);
    centres.push_back(mpfr_get_d(t.v, MPFR_RNDN));
  }
  for (int e = 1; e <= 308; ++e) {
    // k = round(10^e / (pi/2)); the double nearest k*pi/2.
    Mp k;
    mpfr_set_ui(k.v, 10, MPFR_RNDN);
    mpfr_pow_ui(k.v, k.v, e, MPFR_RNDN);
    mpfr_div(k.v, k.v, half_pi.v, MPFR_RNDN);
    mpfr_rint(k.v, k.v, MPFR_RNDN);
    mpfr_mul(t.v, k.v, half_pi.v, MPFR_RNDN);
    const double c = mpfr_get_d(t.v, MPFR_RNDN);
    if (std::isfinite(c)) centres.push_back(c);
  }
  centres.push_back(std::ldexp(6381956970095103.0, 797));
  std::vector<double> v;
  for (double c : centres) push_with_neighbours(v, c, 3);
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

// Where the fast path's error is largest against its result: one table step from
// a zero of sin or cos (k = 1, 63, 65, 127, ... of pi/128), z near the far end, so
// that the result is half the table's value; over a few turns of the circle.
std::vector<double> next_to_zeros(std::uint64_t seed, std::size_t n) {
  std::mt19937_64 g(seed);
  const double step = 0x1.921fb54442d18p-6;  // pi/128
  std::vector<double> v;
  for (std::size_t i = 0; i < n; ++i) {
    const int zero = 64 * static_cast<int>(g() % 256);  // a multiple of pi/2
    const int side = g() & 1 ? 1 : -1;
    const double z = step * (0.5 - (g() >> 11) * 0x1p-53 * 0x1p-6);  // within 2^-6 of a half step
    v.push_back((zero + side) * step - side * z);
  }
  return v;
}

std::vector<double> specials() {
  return {0.0, -0.0, INFINITY, -INFINITY, NAN, from_bits(1), from_bits(0x000fffffffffffffu),
          -from_bits(1), 0x1p-1022, 0x1p-27, 0x1p-26, 0x1.fffffffffffffp-27, 1.0, -1.0,
          0x1.fffffffffffffp1023, -0x1.fffffffffffffp1023, 0x1p1023, 0x1p19, 0x1p17, 0x1.fffffffffffffp16};
}

// Arguments near 1: 1 + n*2^-52 and 1 - n*2^-53, and 1 +- 2^-k.
std::vector<double> near_one() {
  std::vector<double> v;
  for (int n = 1; n <= 300; ++n) {
    v.push_back(1.0 + n * 0x1p-52);
    v.push_back(1.0 - n * 0x1p-53);
  }
  for (int k = 1; k <= 60; ++k) {
    v.push_back(1.0 + std::ldexp(1.0, -k));
    v.push_back(1.0 - std::ldexp(1.0, -k));
  }
  for (int k = 20; k <= 52; ++k)  // 1 +- n*2^-k: small r whose head and tail differ much
    for (int n = 1; n <= 100; ++n) {
      v.push_back(1.0 + n * std::ldexp(1.0, -k));
      v.push_back(1.0 - n * std::ldexp(1.0, -k));
    }
  return v;
}

// ln's table splits [1, 2) into 512 intervals: their ends and a few neighbours,
// where m*c - 1 is largest, scaled to exponents that make the head cancel (x
// just below 1) or not.
std::vector<double> ln_interval_ends() {
  std::vector<double> v;
  for (int e : {-1, 0, 1, 700, -1000})
    for (int j = 0; j <= 512; ++j) push_with_neighbours(v, std::ldexp(1.0 + j / 512.0, e), 4);
  return v;
}

TEST(ElementaryAgainstMpfr, SinAndCos) {
  for (Fn f : {Fn::sin, Fn::cos}) {
    const std::uint64_t seed = f == Fn::sin ? 19 : 20;
    check_set(f, "random, whole range", random_whole_range(seed, 40000, true));
    check_set(f, "random, |x| < 10", random_uniform(seed, 40000, -10.0, 10.0));
    check_set(f, "random, |x| < 2^20", random_uniform(seed, 20000, -0x1p20, 0x1p20));
    check_set(f, "plot arguments", plot_arguments(0.0));
    check_set(f, "near multiples of pi/2", near_multiples_of_half_pi());
    check_set(f, "a step from a zero", next_to_zeros(seed, 20000));
    check_set(f, "special values", specials());
  }
}

TEST(ElementaryAgainstMpfr, Ln) {
  std::vector<double> positive = random_whole_range(24, 40000, false);
  check_set(Fn::ln, "random, whole range", positive);
  check_set(Fn::ln, "random, 0.5 .. 2", random_uniform(25, 40000, 0.5, 2.0));
  check_set(Fn::ln, "random subnormals", [] {
    std::mt19937_64 g(26);
    std::vector<double> v;
    for (int i = 0; i < 5000; ++i) v.push_back(from_bits(g() % 0x000fffffffffffffu + 1));
    return v;
  }());
  check_set(Fn::ln, "plot arguments X and X+1", [] {
    std::vector<double> v = plot_arguments(0.0), w = plot_arguments(1.0);
    v.insert(v.end(), w.begin(), w.end());
    return v;
  }());
  check_set(Fn::ln, "near 1", near_one());
  check_set(Fn::ln, "ends of the table's intervals", ln_interval_ends());
  check_set(Fn::ln, "special values", specials());
}

}  // namespace
