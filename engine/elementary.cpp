// SPDX-License-Identifier: MIT
// Sine, cosine and logarithm in plain double arithmetic (compiled with
// -ffp-contract=off: a fused multiply-add would change the bits). Each function
// first evaluates to about 2^-62 relative error with a few exact products
// (Veltkamp/Dekker) and a table; when that cannot tell which way the result rounds
// (about one argument in a thousand), it repeats the work in double-double to about
// 2^-100 (Ziv's strategy). Reduction: Cody-Waite below 2^17, otherwise and near
// multiples of pi/2 Payne-Hanek with 1280 bits of 2/pi. Methods after J.-M. Muller,
// "Elementary Functions", and P. T. P. Tang's table-driven logarithm.
#include "engine/elementary.h"

#include <cstdint>
#include <cstring>

namespace elementary {
namespace {

#include "engine/elementary_tables.inc"

[[gnu::always_inline]] inline std::uint64_t to_bits(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

[[gnu::always_inline]] inline double from_bits(std::uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

// A NaN of fixed bits: the processor's default NaN differs between platforms.
const double kNaN = from_bits(0x7ff8000000000000u);
const double kInf = from_bits(0x7ff0000000000000u);

// 2^k for -1022 <= k <= 1023.
double pow2(int k) { return from_bits(static_cast<std::uint64_t>(k + 1023) << 52); }

[[gnu::always_inline]] inline double abs(double d) { return from_bits(to_bits(d) & 0x7fffffffffffffffu); }

constexpr double kSplitter = 134217729.0;     // 2^27 + 1: halves of 26 bits
constexpr double kRoundInt = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
constexpr double kPio4 = 0x1.921fb54442d18p-1;  // just below pi/4

// An unevaluated sum hi + lo, |lo| <= ulp(hi)/2.
struct DD {
  double hi, lo;
};

// Exact when a == 0 or the exponent of a is at least that of b.
[[gnu::always_inline]] inline DD fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a - b as fast_two_sum(a, -b), under the same condition, without negating b.
[[gnu::always_inline]] inline DD fast_two_diff(double a, double b) {
  const double s = a - b;
  return {s, (a - s) - b};
}

[[gnu::always_inline]] inline DD two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

[[gnu::always_inline]] inline void split(double a, double &h, double &l) {
  const double t = kSplitter * a;
  h = t - (t - a);
  l = a - h;
}

DD two_prod(double a, double b) {
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD dd_add(DD a, DD b) {
  DD s = two_sum(a.hi, b.hi);
  const DD t = two_sum(a.lo, b.lo);
  s = fast_two_sum(s.hi, s.lo + t.hi);
  return fast_two_sum(s.hi, s.lo + t.lo);
}

DD dd_mul(DD a, DD b) {
  DD p = two_prod(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return fast_two_sum(p.hi, p.lo);
}

DD dd_mul_d(DD a, double b) {
  DD p = two_prod(a.hi, b);
  p.lo += a.lo * b;
  return fast_two_sum(p.hi, p.lo);
}

DD dd_of(const double (&c)[2]) { return {c[0], c[1]}; }

// The first evaluations give hi + tail within |hi| * rel of the exact value; its
// rounding is the result when both ends of that interval round alike (rounding
// is monotonic, so everything between them does too).
[[gnu::always_inline]] inline bool rounds_surely(DD y, double rel, double &result) {
  const double err = y.hi * rel;  // its sign does not matter: both ends are tried
  result = y.hi + y.lo;
  return y.hi + (y.lo + err) == y.hi + (y.lo - err);
}
// The first evaluation's bound for sin and cos (ln has its own below), relative
// to the result R, in units U = 2^-53 * (pi/256)^2 = 2^-65.70. With |z| <= pi/256
// and |lo| <= 2^-53 |z| + 2^-66.7 from the reductions, in sin(a + z) (cos alike, S
// and C swapped), where S != 0 (|S| <= 2.0002 |R| and |z| <= 1.0001 |R|, at k = 1):
//   S*(cos z - 1): cz off by 3 * 2^-53 (z^2, two sums near -1/2, the product),
//     S's rounding and the product's: 5 * 2^-53 * S z^2/2 ...................... 5 U
//   C*(sin z - z): sz off by 5.25 * 2^-53, C's rounding and the product's ...... 1.21 U
//   lo left out of cos z - 1 and sin z - z: S*z*lo ............................ 2.01 U
//   the series cut after z^6 and z^7: S z^8/8! + C z^9/9! ...................... 1.60 U
//   the tail's sums, S*(cos z - 1) added last (1.17 U) ......................... 1.51 U
//   the table's tails, c1*z2 and c2*z's roundings, the reduction ............... 0.01 U
// 11.34 U in all (where S == 0, C = +-1, about 1.7 U). The test's own sums lo +- err
// round by up to 2^-53 |lo| <= 1.17 U: 12.51 U, within 2^-62 = 12.97 U. Measured
// against MPFR over 10^7 arguments, the largest error is 0.31 of it (k = 1 with z
// near -pi/256, the worst case above).
constexpr double kSinCosErr = 0x1p-62;

// x = k * pi/2^b + (hi + lo) with |hi + lo| <= pi/2^(b+1) (a hair more from Cody-Waite).
struct Reduced {
  int k;  // modulo 2^(b+1)
  double hi, lo;
};

// Leading zero bits of a nonzero word.
int leading_zeros(std::uint64_t v) {
  int n = 0;
  for (int step = 32; step > 0; step /= 2)
    if ((v >> (64 - step)) == 0) {
      n += step;
      v <<= step;
    }
  return n;
}

// Payne-Hanek for finite ax > pi/2^(b+1), in steps of pi/2^b (b = 1 for quadrants,
// b = 7 for the table's pi/128): the product of the 53-bit integer mantissa with
// 256 bits of 2/pi from just above the bits that add multiples of 2^(b+1), exact in
// 32-bit limbs; the fraction keeps at least 150 bits after the at most 62 zero bits
// that follow the binary point for any double.
[[gnu::noinline]] Reduced reduce_exact(double ax, int b) {
  const std::uint64_t u = to_bits(ax);
  const std::uint64_t m = (u & 0x000fffffffffffffu) | 0x0010000000000000u;
  const int e = static_cast<int>(u >> 52) - 1075 + (b - 1);  // ax * 2^(b-1) = m * 2^e
  const int kbits = b + 1;
  const int i0 = (e - kbits) >> 5;
  const int s = e - 32 * i0 - 32;  // kbits - 32 .. kbits - 1
  constexpr int n = 8;
  std::uint64_t acc[n + 2] = {};
  const std::uint64_t ml = m & 0xffffffffu, mh = m >> 32;
  for (int t = 0; t < n; ++t) {
    const int idx = i0 + t;
    const std::uint64_t w = idx < 0 ? 0 : kTwoOverPi[idx];
    const int l = n - 1 - t;
    const std::uint64_t pl = ml * w, ph = mh * w;
    acc[l] += pl & 0xffffffffu;
    acc[l + 1] += (pl >> 32) + (ph & 0xffffffffu);
    acc[l + 2] += ph >> 32;
  }
  std::uint32_t q[n + 2];
  std::uint64_t carry = 0;
  for (int l = 0; l < n + 2; ++l) {
    const std::uint64_t v = acc[l] + carry;
    q[l] = static_cast<std::uint32_t>(v);
    carry = v >> 32;
  }
  // ax * 2^b / pi = q * 2^-f (mod 2^kbits).
  const int f = 32 * (n - 1) - s;
  const auto bits64 = [&](int pos) {  // q's bits pos .. pos+63
    const int w = pos >> 5, sh = pos & 31;
    const std::uint64_t lo = q[w] | static_cast<std::uint64_t>(q[w + 1]) << 32;
    if (sh == 0) return lo;
    const std::uint64_t hi = w + 2 < n + 2 ? q[w + 2] : 0;
    return (lo >> sh) | (hi << (64 - sh));
  };
  int k = static_cast<int>(bits64(f) & ((1u << kbits) - 1));
  std::uint64_t f0 = bits64(f - 64), f1 = bits64(f - 128), f2 = bits64(f - 192);
  bool negative = false;
  if (f0 >> 63) {  // fraction >= 1/2: the next step, minus 1 - fraction
    ++k;
    negative = true;
    f2 = ~f2 + 1;
    f1 = ~f1 + (f2 == 0 ? 1 : 0);
    f0 = ~f0 + (f2 == 0 && f1 == 0 ? 1 : 0);
  }
  int zeros = 0;
  if (f0 == 0) {  // not for any double, but keeps the shifts defined
    f0 = f1;
    f1 = f2;
    f2 = 0;
    zeros = 64;
  }
  k &= (1 << kbits) - 1;
  if (f0 == 0) return {k, 0.0, 0.0};
  const int c = leading_zeros(f0);
  zeros += c;
  const std::uint64_t u1 = c ? (f0 << c) | (f1 >> (64 - c)) : f0;
  const std::uint64_t u2 = c ? (f1 << c) | (f2 >> (64 - c)) : f1;
  // fraction = (u1 * 2^64 + u2) * 2^-(128 + zeros), times pi/2^b = (pi/2) * 2^(1-b)
  const double hi = static_cast<double>(static_cast<std::int64_t>(u1 >> 11)) * pow2(-52 - b - zeros);
  const std::uint64_t mid = ((u1 & 0x7ffu) << 52) | (u2 >> 12);
  const double lo = static_cast<double>(static_cast<std::int64_t>(mid)) * pow2(-115 - b - zeros);
  const DD fr = fast_two_sum(hi, lo);
  DD r = two_prod(fr.hi, kPio2[0]);
  r = fast_two_sum(r.hi, r.lo + (fr.hi * kPio2[1] + fr.lo * kPio2[0]));
  if (negative) r = {-r.hi, -r.lo};
  return {k, r.hi, r.lo};
}

// The fast path's range, 2^-26 <= |x| < 2^17, as one unsigned compare on the biased
// exponent (NaN and inf lie above it; subtracting the low end wraps the small ones
// round): small immediates, where the whole word's bounds take three loads.
[[gnu::always_inline]] inline bool in_fast_range(double x) {
  return ((to_bits(x) >> 52) & 0x7ff) - (1023 - 26) < 26 + 17;
}

// The table's reduction, x = k*pi/128 + r, for 2^-26 <= |x| < 2^17 by Cody-Waite
// with pi/128 = C0 + C1 + C2 (30, 30 and 53 bits): k*C0 and k*C1 are exact for
// |k| < 2^23 and y = x - k*C0 is exact (Sterbenz). The head r = y - (k*C1 + k*C2)
// comes after one rounding, early for the polynomials that wait on it. Its tail:
// y - k*C1 = h + hl exactly by a fast two-sum even where k*C1 is the larger (for
// k != 0, |x| > 2^-14, both are multiples of 2^-66 below 2^-13, so the sum's
// rounding and its error are too), h - r is exact (Sterbenz, |r| >= 2^-24 > 2^20
// times their difference), and lo = ((h - r) - k*C2) + hl. Within 2^-96.1 absolute
// (k*C2's rounding, the next difference's, and k times C2's own error), |lo| <=
// 2^-53 |r| + 2^-66.7 (k*C1 + k*C2's rounding). Kept when k == 0 (exact) or |r| >=
// 2^-24 (2^-72 relative); false otherwise, and x is reduced again exactly.
[[gnu::always_inline]] inline bool reduce_fast(double x, Reduced &rd) {
  const double t = x * k128OverPi + kRoundInt;
  const double kd = t - kRoundInt;
  const double y = x - kd * kPi128Cw[0], p1 = kd * kPi128Cw[1], p2 = kd * kPi128Cw[2];
  const double r = y - (p1 + p2);
  const DD h = fast_two_diff(y, p1);
  rd = {static_cast<int>(to_bits(t) & 255), r, ((h.hi - r) - p2) + h.lo};
  // |r| >= 2^-24 (to a rounding) by its square, which near() needs anyway.
  return r * r >= 0x1p-48 || kd == 0;
}

// The same for any finite x the fast path leaves: exact (Payne-Hanek; k = 0 below 2^-20).
Reduced reduce_rest(double x) {
  if (abs(x) < 0x1p-20) return {0, x, 0.0};
  Reduced rd = reduce_exact(abs(x), 7);
  if (x < 0) rd = {(256 - rd.k) & 255, -rd.hi, -rd.lo};
  return rd;
}

// The quadrant reduction of the accurate path, for 0 <= ax < inf.
Reduced reduce_accurate(double ax) { return ax <= kPio4 ? Reduced{0, ax, 0.0} : reduce_exact(ax, 1); }

// sin(a + z) and cos(a + z) with a = k*pi/128 from the table, |z| <= pi/256, from
// sin a, cos a, z and the short series of sin z - z and cos z - 1.
struct Near {
  const SinCosEntry *t;
  double zh, z1, z2, sz, cz;  // z2 carries the reduction's tail
};

[[gnu::always_inline]] inline Near near(const Reduced &rd) {
  Near n;
  n.t = &kSinCos[rd.k];
  n.zh = rd.hi;
  // Veltkamp's split rather than rounding z to a fixed grid (one operation less):
  // that would leave |z2| up to 2^-34 where |z| may be 2^-26, too coarse a tail.
  split(n.zh, n.z1, n.z2);
  // |z2| <= 2^-26 |z| and |lo| <= 2^-53 |z| + 2^-66.7: one sum for both tails saves
  // a product in each of sin and cos, at 2^-79 |z| + 2^-119 (and c1 for sin a + its
  // tail on lo).
  n.z2 += rd.lo;
  // Estrin's scheme: shorter chains of dependent operations than Horner's. No z^9
  // term: it is below 2^-75.6 (see kSinCosErr).
  const double z = n.zh, zz = z * z, z4 = zz * zz;
  n.sz = z * zz * ((-1.0 / 6 + zz * (1.0 / 120)) + z4 * (-1.0 / 5040));
  n.cz = zz * ((-0.5 + zz * (1.0 / 24)) + z4 * (-1.0 / 720 + zz * (1.0 / 40320)));
  return n;
}

// sin(a + z) = S + C*z + S*(cos z - 1) + C*(sin z - z); C*z split so that c1*z1 is
// exact; |S| >= 2|C*z| unless S == 0, so the first sum is exact. The largest term
// of the tail comes last: one rounding of its size rather than two; h.lo, the
// latest of the rest, next to last.
[[gnu::always_inline]] inline DD sin_near(const Near &n) {
  const SinCosEntry &t = *n.t;
  const double sd = t.s, cd = t.c;  // the table's, rather than s1 + s2 and c1 + c2 each call
  const DD h = fast_two_sum(t.s1, t.c1 * n.z1);
  const double tail =
      (h.lo + (t.s2 + ((t.c1 * n.z2 + t.c2 * n.zh) + cd * n.sz))) + sd * n.cz;
  return {h.hi, tail};
}

// cos(a + z) = C - S*z + C*(cos z - 1) - S*(sin z - z).
[[gnu::always_inline]] inline DD cos_near(const Near &n) {
  const SinCosEntry &t = *n.t;
  const double sd = t.s, cd = t.c;
  const DD h = fast_two_diff(t.c1, t.s1 * n.z1);
  const double tail =
      (h.lo + (t.c2 - ((t.s1 * n.z2 + t.s2 * n.zh) + sd * n.sz))) + cd * n.cz;
  return {h.hi, tail};
}

// The double-double paths: Taylor series on |r| <= pi/4, to r^29 and r^28.
DD sin_dd(DD r) {
  const DD r2 = dd_mul(r, r);
  DD p = dd_of(kSinTaylor[13]);
  for (int i = 12; i >= 0; --i) p = dd_add(dd_mul(p, r2), dd_of(kSinTaylor[i]));
  return dd_add(r, dd_mul(dd_mul(r, r2), p));
}

DD cos_dd(DD r) {
  const DD r2 = dd_mul(r, r);
  DD p = dd_of(kCosTaylor[13]);
  for (int i = 12; i >= 0; --i) p = dd_add(dd_mul(p, r2), dd_of(kCosTaylor[i]));
  return dd_add({1.0, 0.0}, dd_mul(r2, p));
}

// sin(x) or cos(x) in double-double, from a reduction of its own.
[[gnu::noinline, gnu::cold]] double sin_or_cos_accurate(double x, bool cosine) {
  const Reduced rd = reduce_accurate(abs(x));
  const int q = (rd.k + (cosine ? 1 : 0)) & 3;  // cos(x) = sin(x + pi/2)
  const bool rneg = rd.hi < 0;
  const DD r = rneg ? DD{-rd.hi, -rd.lo} : DD{rd.hi, rd.lo};
  const DD y = (q & 1) ? cos_dd(r) : sin_dd(r);
  const double v = y.hi + y.lo;
  const bool negative = (((q & 2) != 0) != (!(q & 1) && rneg)) != (!cosine && x < 0);
  return negative ? -v : v;
}

// ln(1 + r) = r + r^2 * (-1/2 + r/3 - ...) in double-double, and the sum to about 2^-100.
[[gnu::noinline, gnu::cold]] double ln_accurate(double ed, const LogEntry &t, double r) {
  DD q = dd_of(kLogTaylor[14]);
  for (int i = 13; i >= 0; --i) q = dd_add(dd_mul_d(q, r), dd_of(kLogTaylor[i]));
  const DD l1p = dd_add({r, 0.0}, dd_mul_d(dd_mul_d(q, r), r));
  DD sum = dd_add(two_prod(ed, kLn2[1]), {t.t2, 0.0});
  sum = dd_add(sum, {ed * kLn2[2] + t.t3, 0.0});
  sum = dd_add({ed * kLn2[0] + t.t1, 0.0}, sum);
  sum = dd_add(sum, l1p);
  return sum.hi + sum.lo;
}

// The arguments the fast range leaves: NaN, inf, tiny, huge, and those Cody-Waite
// cannot reduce well enough; out of line, so that the fast path keeps no stack frame.
[[gnu::noinline]] double sin_rest(double x) {
  if (!(abs(x) < kInf)) return x != x ? x : kNaN;
  if (abs(x) < 0x1p-26) return x;  // sin x = x - x^3/6 rounds to x
  double v;
  return rounds_surely(sin_near(near(reduce_rest(x))), kSinCosErr, v) ? v : sin_or_cos_accurate(x, false);
}

[[gnu::noinline]] double cos_rest(double x) {
  if (!(abs(x) < kInf)) return x != x ? x : kNaN;
  if (abs(x) < 0x1p-27) return 1.0;  // 1 - x^2/2 rounds to 1
  double v;
  return rounds_surely(cos_near(near(reduce_rest(x))), kSinCosErr, v) ? v : sin_or_cos_accurate(x, true);
}

[[gnu::noinline]] void sincos_rest(double x, double &s, double &c) {
  if (!(abs(x) < kInf)) {
    s = c = x != x ? x : kNaN;
    return;
  }
  if (abs(x) < 0x1p-26) {
    s = x;
    c = cos_rest(x);
    return;
  }
  const Near n = near(reduce_rest(x));
  if (!rounds_surely(sin_near(n), kSinCosErr, s)) s = sin_or_cos_accurate(x, false);
  if (!rounds_surely(cos_near(n), kSinCosErr, c)) c = sin_or_cos_accurate(x, true);
}

}  // namespace

double sin(double x) {
  Reduced rd;
  if (!(in_fast_range(x) && reduce_fast(x, rd))) return sin_rest(x);
  double v;
  return rounds_surely(sin_near(near(rd)), kSinCosErr, v) ? v : sin_or_cos_accurate(x, false);
}

double cos(double x) {
  Reduced rd;
  if (!(in_fast_range(x) && reduce_fast(x, rd))) return cos_rest(x);
  double v;
  return rounds_surely(cos_near(near(rd)), kSinCosErr, v) ? v : sin_or_cos_accurate(x, true);
}

void sincos(double x, double &s, double &c) {
  Reduced rd;
  if (!(in_fast_range(x) && reduce_fast(x, rd))) return sincos_rest(x, s, c);
  const Near n = near(rd);
  if (!rounds_surely(sin_near(n), kSinCosErr, s)) s = sin_or_cos_accurate(x, false);
  if (!rounds_surely(cos_near(n), kSinCosErr, c)) c = sin_or_cos_accurate(x, true);
}

// x = 2^e * m, m in [1, 2); c near 1/m from the table makes r = m*c - 1 exact,
// |r| < 2^-9; ln x = e*ln2 - ln c + ln(1 + r). The head s = e*ln2[0] - ln c's head
// + r is exact (the first sum on the grid of 2^-42, then a two-sum); r = m*c - 1
// comes exactly from the integers of m and c. The rest is small enough for plain
// doubles: ln(1+r) - r = r^2 * q(r), q a fit of degree 4 from the table generator
// (within 1.25 * 2^-52 of q, which it checks; Taylor's would be 2^-48 off). The
// roundings stay below 3.01 * 2^-53 r^2 (r^2, q's two sums near 1/2, the product,
// the tail's last sum), together 1.38 * 2^-51 r^2; the tails of ln c and e*ln2 past
// two parts stay below 2^-85 |s|. The test takes 1.5 * 2^-51 r^2 + 2^-75 s^2.
double ln(double x) {
  std::uint64_t u = to_bits(x);
  std::uint64_t top = u >> 52;  // sign and biased exponent
  int e = static_cast<int>(top) - 1023;
  if (top - 1 >= 0x7fe) {  // not positive and normal
    if (x != x || u == 0x7ff0000000000000u) return x;  // NaN, +inf
    if (x == 0) return -kInf;
    if (u >> 63) return kNaN;
    x *= 0x1p54;  // subnormal: scaled exactly
    u = to_bits(x);
    top = u >> 52;
    e = static_cast<int>(top) - 1023 - 54;
  }
  const LogEntry &t = kLog[(u >> 43) & 0x1ff];  // the row of m's top 9 bits
  // In integers m = M * 2^-52 (x's bits with the exponent's field set to 1) and
  // c = c12 * 2^-12: M * c12 < 2^65, and m*c - 1 is (M * c12 - 2^64) * 2^-64, an
  // integer times 4 below 2^54 in magnitude, so exact as a double. The 2^64 drops
  // out of the word (the table holds c * 2^12 rather than c * 2^10 for that: no
  // shift) and the rest reads as a signed integer.
  const std::int64_t mr4 = static_cast<std::int64_t>((u - ((top - 1) << 52)) * static_cast<std::uint64_t>(t.c12));
  const double r = static_cast<double>(mr4) * 0x1p-64;
  const double ed = e;
  // The first sum is 0, or at least ln2 (c = 1), or at least ln(513/512), of r's
  // exponent at least.
  const DD s = fast_two_sum(ed * kLn2[0] + t.t1, r);
  // Pairs of terms in r^2: chains as short as Estrin's.
  const double r2 = r * r;
  const double *f = kLogFit;
  const double q = (f[0] + r * f[1]) + r2 * ((f[2] + r * f[3]) + r2 * f[4]);
  const double lo = ((ed * kLn2[1] + t.t2) + s.lo) + r2 * q;
  // s^2 * 2^-75 >= |s| * 2^-85 where those tails are not 0 (|s| >= 2^-10 there).
  const double err = r2 * 0x1.8p-51 + s.hi * s.hi * 0x1p-75;
  // Both ends rounding alike, s.hi + lo (between them) rounds to either.
  const double up = s.hi + (lo + err);
  if (up == s.hi + (lo - err)) return up;
  return ln_accurate(ed, t, r);
}

}  // namespace elementary
