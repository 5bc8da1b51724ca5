// SPDX-License-Identifier: MIT
// Writes engine/elementary_tables.inc, the constants of the engine's SIN, COS and
// LN, computed with MPFR at 2000 bits and rounded to nearest. Run after a change:
//   build/tests/engine/curvata_make_elementary_tables > engine/elementary_tables.inc
// The test curvata_elementary_tables_current checks that the committed file is
// this program's output.
#include <mpfr.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr mpfr_prec_t kPrec = 2000;

struct Big {
  mpfr_t v;
  Big() { mpfr_init2(v, kPrec); }
  ~Big() { mpfr_clear(v); }
  Big(const Big &) = delete;
  Big &operator=(const Big &) = delete;
};

// v rounded to nearest with `bits` significant bits, as a double.
double round_bits(const mpfr_t v, int bits) {
  mpfr_t t;
  mpfr_init2(t, bits);
  mpfr_set(t, v, MPFR_RNDN);
  const double d = mpfr_get_d(t, MPFR_RNDN);  // exact: bits <= 53
  mpfr_clear(t);
  return d;
}

// v rounded to the nearest multiple of 2^-frac_bits.
double round_grid(const mpfr_t v, int frac_bits) {
  Big t;
  mpfr_mul_2si(t.v, v, frac_bits, MPFR_RNDN);
  mpfr_rint(t.v, t.v, MPFR_RNDN);
  mpfr_div_2si(t.v, t.v, frac_bits, MPFR_RNDN);
  return mpfr_get_d(t.v, MPFR_RNDN);
}

// Splits v into parts: the first rounded to `first_bits` bits (or to a grid of
// 2^-grid when grid > 0), then doubles, each the rest rounded to nearest.
void split(const mpfr_t v, int first_bits, int grid, double *out, int n) {
  Big rest;
  mpfr_set(rest.v, v, MPFR_RNDN);
  for (int i = 0; i < n; ++i) {
    double d;
    if (i == 0 && grid > 0) d = round_grid(rest.v, grid);
    else d = round_bits(rest.v, i == 0 ? first_bits : 53);
    out[i] = d;
    mpfr_sub_d(rest.v, rest.v, d, MPFR_RNDN);
  }
}

void print_double(double d) { std::printf("%a", d + 0.0); }  // no -0

void print_row(const double *d, int n) {
  std::printf("    {");
  for (int i = 0; i < n; ++i) {
    if (i) std::printf(", ");
    print_double(d[i]);
  }
  std::printf("},\n");
}

// q(r) = (ln(1 + r) - r) / r^2, the part of ln(1 + r) the fast path of ln evaluates.
void log_q(mpfr_t out, const mpfr_t r) {
  Big t;
  if (mpfr_zero_p(r) || mpfr_get_exp(r) < -60) {  // log1p - r would cancel: -1/2 + r/3 - r^2/4
    mpfr_div_ui(t.v, r, 3, MPFR_RNDN);
    mpfr_sqr(out, r, MPFR_RNDN);
    mpfr_div_2ui(out, out, 2, MPFR_RNDN);
    mpfr_sub(out, t.v, out, MPFR_RNDN);
    mpfr_set_si(t.v, -1, MPFR_RNDN);
    mpfr_div_2ui(t.v, t.v, 1, MPFR_RNDN);
    mpfr_add(out, out, t.v, MPFR_RNDN);
    return;
  }
  mpfr_log1p(t.v, r, MPFR_RNDN);
  mpfr_sub(t.v, t.v, r, MPFR_RNDN);
  mpfr_sqr(out, r, MPFR_RNDN);
  mpfr_div(out, t.v, out, MPFR_RNDN);
}

// The polynomial of n terms through q at the n Chebyshev nodes of [-h, h] (a near
// minimax fit: the error of a smooth function's interpolant at those nodes is
// within a hair of the best one's), solved by Gaussian elimination at full
// precision and rounded to doubles. Returns the largest |p - q| over a fine grid,
// p with the rounded coefficients.
constexpr int kMaxTerms = 8;
double fit_log_q(int n, double h, double *coeff) {
  Big a[kMaxTerms][kMaxTerms + 1], x, pi;
  mpfr_const_pi(pi.v, MPFR_RNDN);
  for (int i = 0; i < n; ++i) {
    mpfr_mul_ui(x.v, pi.v, 2 * i + 1, MPFR_RNDN);
    mpfr_div_ui(x.v, x.v, 2 * n, MPFR_RNDN);
    mpfr_cos(x.v, x.v, MPFR_RNDN);
    mpfr_mul_d(x.v, x.v, h, MPFR_RNDN);
    mpfr_set_ui(a[i][0].v, 1, MPFR_RNDN);
    for (int k = 1; k < n; ++k) mpfr_mul(a[i][k].v, a[i][k - 1].v, x.v, MPFR_RNDN);
    log_q(a[i][n].v, x.v);
  }
  // Distinct nodes: every leading minor is a Vandermonde determinant, no pivoting needed.
  Big f;
  for (int k = 0; k < n; ++k)
    for (int i = k + 1; i < n; ++i) {
      mpfr_div(f.v, a[i][k].v, a[k][k].v, MPFR_RNDN);
      for (int j = k; j <= n; ++j) {
        mpfr_mul(x.v, f.v, a[k][j].v, MPFR_RNDN);
        mpfr_sub(a[i][j].v, a[i][j].v, x.v, MPFR_RNDN);
      }
    }
  for (int k = n - 1; k >= 0; --k) {
    for (int j = k + 1; j < n; ++j) {
      mpfr_mul_d(x.v, a[k][j].v, coeff[j], MPFR_RNDN);
      mpfr_sub(a[k][n].v, a[k][n].v, x.v, MPFR_RNDN);
    }
    mpfr_div(x.v, a[k][n].v, a[k][k].v, MPFR_RNDN);
    coeff[k] = mpfr_get_d(x.v, MPFR_RNDN);
  }
  // Back substitution with the rounded coefficients folds their rounding into the
  // later ones; the check below measures what the doubles give.
  constexpr int kGrid = 2000;
  double worst = 0.0;
  Big r, p, q;
  for (int i = -kGrid; i <= kGrid; ++i) {
    mpfr_set_d(r.v, h * i / kGrid, MPFR_RNDN);
    if (i == 0) mpfr_set_si(q.v, -1, MPFR_RNDN), mpfr_div_2ui(q.v, q.v, 1, MPFR_RNDN);
    else log_q(q.v, r.v);
    mpfr_set_d(p.v, coeff[n - 1], MPFR_RNDN);
    for (int k = n - 2; k >= 0; --k) {
      mpfr_mul(p.v, p.v, r.v, MPFR_RNDN);
      mpfr_add_d(p.v, p.v, coeff[k], MPFR_RNDN);
    }
    mpfr_sub(p.v, p.v, q.v, MPFR_RNDN);
    mpfr_abs(p.v, p.v, MPFR_RNDN);
    const double d = mpfr_get_d(p.v, MPFR_RNDU);
    if (d > worst) worst = d;
  }
  return worst;
}

}  // namespace

int main() {
  Big pi, t, u;
  mpfr_const_pi(pi.v, MPFR_RNDN);

  std::printf("// SPDX-License-Identifier: MIT\n");
  std::printf("// Written by tests/engine/make_elementary_tables.cpp (MPFR, 2000 bits); do not edit.\n\n");

  // 2/pi in 32-bit words: word i holds the bits of weight 2^-(32i+1) .. 2^-(32i+32).
  constexpr int kWords = 40;
  std::printf("// The bits of 2/pi, 32 to a word, the first word right after the binary point.\n");
  std::printf("constexpr std::uint32_t kTwoOverPi[%d] = {\n", kWords);
  mpfr_ui_div(t.v, 2, pi.v, MPFR_RNDN);
  for (int i = 0; i < kWords; ++i) {
    mpfr_mul_2si(t.v, t.v, 32, MPFR_RNDN);
    mpfr_floor(u.v, t.v);
    const unsigned long w = mpfr_get_ui(u.v, MPFR_RNDN);
    mpfr_sub(t.v, t.v, u.v, MPFR_RNDN);
    std::printf("%s0x%08lx,%s", i % 6 == 0 ? "    " : "", w, i % 6 == 5 || i == kWords - 1 ? "\n" : " ");
  }
  std::printf("};\n\n");

  // pi/128 for Cody-Waite: two parts of 30 bits (exact products with k < 2^23), a
  // third of 53; pi/2 as a double-double; 128/pi.
  Big half_pi, step;
  mpfr_div_2ui(half_pi.v, pi.v, 1, MPFR_RNDN);
  mpfr_div_2ui(step.v, pi.v, 7, MPFR_RNDN);
  double c[3];
  {
    Big rest;
    mpfr_set(rest.v, step.v, MPFR_RNDN);
    for (int i = 0; i < 3; ++i) {
      c[i] = round_bits(rest.v, i < 2 ? 30 : 53);
      mpfr_sub_d(rest.v, rest.v, c[i], MPFR_RNDN);
    }
  }
  std::printf("// pi/128 = kPi128Cw[0] + kPi128Cw[1] + kPi128Cw[2]: 30, 30 and 53 bits.\n");
  std::printf("constexpr double kPi128Cw[3] = {");
  for (int i = 0; i < 3; ++i) { if (i) std::printf(", "); print_double(c[i]); }
  std::printf("};\n");
  double d2[2];
  split(half_pi.v, 53, 0, d2, 2);
  std::printf("constexpr double kPio2[2] = {");
  print_double(d2[0]); std::printf(", "); print_double(d2[1]);
  std::printf("};\n");
  mpfr_ui_div(t.v, 128, pi.v, MPFR_RNDN);
  std::printf("constexpr double k128OverPi = ");
  print_double(round_bits(t.v, 53));
  std::printf(";\n\n");

  // sin and cos at j*pi/128 round the circle: a 26-bit head (exact products with
  // 26-bit halves) and the rest rounded to a double.
  std::printf("// sin(j*pi/128) and cos(j*pi/128): a 26-bit head and the rest, and each rounded.\n");
  std::printf("struct SinCosEntry { double s1, s2, c1, c2, s, c; };\n");
  std::printf("constexpr SinCosEntry kSinCos[256] = {\n");
  for (int j = 0; j < 256; ++j) {
    double row[6];
    mpfr_mul_ui(t.v, step.v, j, MPFR_RNDN);
    // Exact zeros and ones where the angle is a multiple of pi/2.
    mpfr_sin(u.v, t.v, MPFR_RNDN);
    if (j % 64 == 0) mpfr_set_si(u.v, j == 64 ? 1 : j == 192 ? -1 : 0, MPFR_RNDN);
    split(u.v, 26, 0, row, 2);
    row[4] = mpfr_get_d(u.v, MPFR_RNDN);
    mpfr_cos(u.v, t.v, MPFR_RNDN);
    if (j % 64 == 0) mpfr_set_si(u.v, j == 0 ? 1 : j == 128 ? -1 : 0, MPFR_RNDN);
    split(u.v, 26, 0, row + 2, 2);
    row[5] = mpfr_get_d(u.v, MPFR_RNDN);
    print_row(row, 6);
  }
  std::printf("};\n\n");

  // ln: m in [1 + j/512, 1 + (j+1)/512) is multiplied by c_j, a multiple of 2^-10
  // near 1/m, so that m*c_j - 1 is exact and below 2^-9; -ln(c_j) in three parts,
  // the first on the grid of 2^-42 (so that e*ln2 + it is exact).
  std::printf("// ln: c near 1/m, a multiple of 2^-10, as the integer c * 2^12; -ln(c) as a head on the\n");
  std::printf("// grid of 2^-42 and two doubles.\n");
  std::printf("struct LogEntry { std::int64_t c12; double t1, t2, t3; };\n");
  std::printf("constexpr LogEntry kLog[512] = {\n");
  for (int j = 0; j < 512; ++j) {
    double cj;
    if (j == 0) cj = 1.0;
    else if (j == 511) cj = 0.5;
    else {
      const double mid = 1.0 + (j + 0.5) / 512.0;
      mpfr_set_d(t.v, mid, MPFR_RNDN);
      mpfr_ui_div(t.v, 1, t.v, MPFR_RNDN);
      cj = round_grid(t.v, 10);
    }
    // |m*c - 1| over the interval: at its ends.
    const double lo = (1.0 + j / 512.0) * cj - 1.0, hi = (1.0 + (j + 1) / 512.0) * cj - 1.0;
    if (!(lo > -1.0 / 512 && hi <= 1.0 / 512)) {
      std::fprintf(stderr, "interval %d: m*c - 1 out of range\n", j);
      return 1;
    }
    double row[3];
    mpfr_set_d(t.v, cj, MPFR_RNDN);
    mpfr_log(t.v, t.v, MPFR_RNDN);
    mpfr_neg(t.v, t.v, MPFR_RNDN);
    split(t.v, 53, 42, row, 3);
    std::printf("    {%d, ", static_cast<int>(cj * 4096));
    for (int i = 0; i < 3; ++i) {
      if (i) std::printf(", ");
      print_double(row[i]);
    }
    std::printf("},\n");
  }
  std::printf("};\n");
  mpfr_const_log2(t.v, MPFR_RNDN);
  double l3[3];
  split(t.v, 53, 42, l3, 3);
  std::printf("constexpr double kLn2[3] = {");
  for (int i = 0; i < 3; ++i) { if (i) std::printf(", "); print_double(l3[i]); }
  std::printf("};\n\n");

  // Taylor coefficients as double-doubles for the accurate paths:
  // sin: (-1)^n/(2n+1)!, cos: (-1)^n/(2n)!, n = 1..14; ln(1+r): (-1)^(k+1)/k, k = 2..16.
  auto coeff_table = [&](const char *name, int first, int last, auto fill) {
    std::printf("constexpr double %s[%d][2] = {\n", name, last - first + 1);
    for (int n = first; n <= last; ++n) {
      fill(n, t.v);
      double p[2];
      split(t.v, 53, 0, p, 2);
      std::printf("    {"); print_double(p[0]); std::printf(", "); print_double(p[1]); std::printf("},\n");
    }
    std::printf("};\n");
  };
  std::printf("// Taylor coefficients as double-doubles: sin, cos (n = 1..14) and ln(1+r) (k = 2..16).\n");
  coeff_table("kSinTaylor", 1, 14, [](int n, mpfr_t v) {
    mpfr_fac_ui(v, 2 * n + 1, MPFR_RNDN);
    mpfr_ui_div(v, 1, v, MPFR_RNDN);
    if (n % 2) mpfr_neg(v, v, MPFR_RNDN);
  });
  coeff_table("kCosTaylor", 1, 14, [](int n, mpfr_t v) {
    mpfr_fac_ui(v, 2 * n, MPFR_RNDN);
    mpfr_ui_div(v, 1, v, MPFR_RNDN);
    if (n % 2) mpfr_neg(v, v, MPFR_RNDN);
  });
  coeff_table("kLogTaylor", 2, 16, [](int k, mpfr_t v) {
    mpfr_set_si(v, k % 2 ? 1 : -1, MPFR_RNDN);
    mpfr_div_ui(v, v, k, MPFR_RNDN);
  });

  // The fast path of ln: q to r^4 on |r| <= 2^-9. Its error bound counts on the fit
  // within 1.25 * 2^-52 (Taylor's to r^4 would be 2^-48 off).
  constexpr int kLogTerms = 5;
  double fit[kLogTerms];
  const double fit_err = fit_log_q(kLogTerms, 0x1p-9, fit);
  if (!(fit_err <= 0x1.4p-52)) {
    std::fprintf(stderr, "ln's fit is %a off, above 1.25 * 2^-52\n", fit_err);
    return 1;
  }
  std::printf("\n// ln(1 + r) = r + r^2 * q(r): q through the %d Chebyshev nodes of |r| <= 2^-9,\n", kLogTerms);
  std::printf("// lowest power first; off q by at most %a on a grid of 4001 points.\n", fit_err);
  std::printf("constexpr double kLogFit[%d] = {", kLogTerms);
  for (int i = 0; i < kLogTerms; ++i) {
    if (i) std::printf(", ");
    print_double(fit[i]);
  }
  std::printf("};\n");
  return 0;
}
