// SPDX-License-Identifier: MIT
#include "engine/wingraph.h"
#include "engine/elementary.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// What a character can begin or continue, by ASCII code only: <cctype> follows the locale
// and is undefined for negative chars, which every byte from 128 to 255 is where char is
// signed. A character that begins a token maps straight to the token's kind, so one table
// load decides it. The terminator and every unknown character are the end, ending any token.
using Kind = TokenString::Kind;

constexpr std::array<Kind, 256> char_kinds = [] {
  std::array<Kind, 256> table{};
  table.fill(Kind::end);
  for (unsigned char c : std::string_view(" \t\n\v\f\r")) table[c] = Kind::blank;
  table['+'] = Kind::plus;
  table['-'] = Kind::minus;
  table['*'] = Kind::times;
  table['/'] = Kind::divide;
  table['('] = Kind::open;
  table[')'] = Kind::close;
  for (unsigned char c = '0'; c <= '9'; ++c) table[c] = Kind::number;
  for (unsigned char c = 'A'; c <= 'Z'; ++c) table[c] = table[c + ('a' - 'A')] = Kind::name;
  // Only at the start of a token: inside a name X is a letter like any other.
  table['X'] = table['x'] = Kind::variable;
  return table;
}();

constexpr Kind kind_of(char c) { return char_kinds[static_cast<unsigned char>(c)]; }
// The one-character tokens come first in Kind, so one comparison tells them.
constexpr bool is_single(Kind k) { return k <= Kind::variable; }
// X, digits and letters are adjacent in Kind, so a name's every character costs one test.
constexpr bool continues_name(Kind k) { return k >= Kind::variable && k <= Kind::name; }
// A digit's value; 10 or more for any other character, the subtraction wrapping.
constexpr unsigned digit_of(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }
// Clearing bit 5 makes a letter upper case; a digit inside a name becomes 0x10-0x19, no
// letter, so the packed key stays one to one and a name with a digit matches none.
constexpr unsigned upper_mask = 0xDF;

// Numbers are read at every scan, so the common short ones skip the general conversion.
// Below 2^53 the digits are an exact double, and so is 10^k up to k = 22; their quotient is
// one correctly rounded division, which is the correctly rounded value of the decimal:
// exactly what from_chars gives, and as independent of the locale.
constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
constexpr std::array<double, 23> exact_powers_of_ten = [] {
  std::array<double, 23> table{};
  double p = 1.0;
  for (double &e : table) {
    e = p;
    p *= 10.0;
  }
  return table;
}();

// Up to here a whole number is below 2^53 whatever its digits.
constexpr std::ptrdiff_t short_whole_digits = 15;
constexpr std::size_t max_exact_digits = 19;  // 10^19 < 2^64: the digits have not wrapped

// The rest of a number from where its whole digits end: the fraction, if any, and the
// value. `digits` holds the digits so far as one integer, wrapped beyond 19 of them.
// Out of line: the numbers of a plot are mostly short whole ones, whose path stays small.
[[gnu::noinline]] const char *finish_number(const char *first, const char *p, std::uint64_t digits,
                                            double &val) {
  std::size_t count = static_cast<std::size_t>(p - first);
  std::size_t decimals = 0;
  if (*p == '.') {
    const char *const fraction = ++p;
    while (kind_of(*p) == Kind::number) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
    decimals = static_cast<std::size_t>(p - fraction);
    count += decimals;
  }
  if (count <= max_exact_digits && digits < exact_limit && decimals < exact_powers_of_ten.size()) {
    val = decimals == 0 ? static_cast<double>(digits)
                        : static_cast<double>(digits) / exact_powers_of_ten[decimals];
  } else {
    // from_chars reads "." whatever the process locale, rounding as atof does in "C".
    // At most 80 digits can neither overflow nor fail, so the value is always written.
    val = 0.0;
    std::from_chars(first, p, val);
  }
  return p;
}

// The first character of the next token: blanks are rare, so this is one test mostly.
const char *skip_blanks(const char *p) {
  while (kind_of(*p) == Kind::blank) ++p;
  return p;
}

// A number's end, its value into val; p at its first digit.
const char *read_number(const char *p, double &val) {
  const char *const start = p;
  // The digits as one integer; it wraps beyond 19 digits, where the number takes the
  // slow path anyway, so a digit costs no test of its own. A digit's value is its
  // test: c - '0' below 10, as an unsigned.
  std::uint64_t digits = digit_of(*p++);
  unsigned d;
  while ((d = digit_of(*p)) < 10) {
    digits = digits * 10 + d;
    ++p;
  }
  // d is of what ended the digits: told from a point without looking again.
  if (d != digit_of('.') && p - start <= short_whole_digits) [[likely]] {
    val = static_cast<double>(static_cast<std::int64_t>(digits));  // signed: one instruction
    return p;
  }
  return finish_number(start, p, digits, val);
}

// A name's end; p at its first letter.
const char *name_end(const char *p) {
  do ++p;
  while (continues_name(kind_of(*p)));
  return p;
}

// Past the token at p, a number's value into val. The end, or a character of no kind,
// ends the text where it stands, unconsumed, so that every loop over tokens stops.
const char *token_end(const char *p, double &val) {
  const Kind k = kind_of(*p);
  if (is_single(k)) return p + 1;
  if (k == Kind::number) return read_number(p, val);
  if (k == Kind::name) return name_end(p);
  return p;
}

template <std::size_t N>
void copy_text(char (&dst)[N], const char *src) {
  std::size_t i = 0;
  for (; i + 1 < N && src[i] != '\0'; ++i) dst[i] = src[i];
  dst[i] = '\0';
}

// RND's source: one process-wide xorshift64* with a fixed start, so every run draws
// the same sequence; the top 31 bits give non-negative ints below 2^31.
constinit std::uint64_t rnd_state = 0x9E3779B97F4A7C15u;

int rnd_draw() {
  rnd_state ^= rnd_state >> 12;
  rnd_state ^= rnd_state << 25;
  rnd_state ^= rnd_state >> 27;
  return static_cast<int>((rnd_state * 0x2545F4914F6CDD1Du) >> 33);
}

double rnd(double v) {
  const int n = trunc_to_int(v);
  if (n == 0) return 0.0;
  // r >= 0, so r % n lies in 0..|n|-1 for every n, INT_MIN and -1 included.
  return static_cast<double>(rnd_draw() % n);
}

// The named functions beyond elementary's sin and cos, each a plain function that a
// name can point at.
double tangent(double v) {
  double s, c;
  elementary::sincos(v, s, c);  // one reduction for both, the same bits as two calls
  return s / c;
}
double absolute(double v) { return std::fabs(v); }
double logarithm(double v) { return v == 0.0 ? v : elementary::ln(v); }
double square(double v) { return v * v; }
double square_wave(double v) { return elementary::sin(v) > 0.0 ? 1.0 : 0.0; }

// What a name stands for, called through the pointer: the lookup has decided the
// function, so the call needs no second dispatch. Null for an unknown name.
using NamedFunction = double (*)(double);

// A name's first four bytes as one integer, upper case, in the order find_function reads them.
constexpr std::uint32_t name_key(std::string_view name) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < name.size(); ++i)
    key |= (static_cast<unsigned char>(name[i]) & upper_mask) << (8 * i);
  return key;
}
constexpr std::size_t longest_name = 4;

// One switch on the name's bytes as one integer: no comparison of texts, whatever the
// name. No name is longer than four letters, so a longer one is unknown unseen; the
// bytes past a shorter one are masked off. str's padding keeps the four bytes inside it.
NamedFunction find_function(const char *name, std::size_t length) {
  if (length > longest_name) return nullptr;
  // One load: read byte by byte, compilers reuse the first byte already at hand and
  // read the other three one at a time.
  std::uint32_t bytes;
  std::memcpy(&bytes, name, sizeof bytes);
  if constexpr (std::endian::native == std::endian::big)  // into name_key's order
    bytes = bytes >> 24 | (bytes >> 8 & 0xff00u) | (bytes << 8 & 0xff0000u) | bytes << 24;
  constexpr std::uint32_t upper_word = upper_mask * 0x01010101u;  // the mask in every byte
  const std::uint32_t length_mask = ~0u >> (8 * (longest_name - length));
  const std::uint32_t key = bytes & upper_word & length_mask;
  switch (key) {
    case name_key("SIN"): return elementary::sin;
    case name_key("COS"): return elementary::cos;
    case name_key("TG"): return tangent;
    case name_key("ABS"): return absolute;
    case name_key("LN"): return logarithm;
    case name_key("SQR"): return square;
    case name_key("RND"): return rnd;
    case name_key("QUAD"): return square_wave;
    default: return nullptr;
  }
}

}  // namespace

TokenString::TokenString(const char *text) : ptr(str) {
  // Longer texts are cut to 80 characters; nothing is read or written beyond that,
  // and the rest of str stays zero.
  const char *const src = text != nullptr ? text : "";
  for (std::size_t i = 0; i + 1 < TEXT_SIZE && src[i] != '\0'; ++i) str[i] = src[i];
}

void TokenString::reset() { ptr = str; }

// Every token stops at the terminator, which is the end, so none can run past str.
void TokenString::gettoken() {
  const char *const start = skip_blanks(ptr);
  // In Kind's order; blank is never a token's kind, listed so that every kind has a type.
  constexpr int types[] = {TOKEN_DELIMITER, TOKEN_DELIMITER, TOKEN_DELIMITER, TOKEN_DELIMITER,
                           TOKEN_DELIMITER, TOKEN_DELIMITER, TOKEN_VARIABLE,  TOKEN_NUMBER,
                           TOKEN_NAME,      TOKEN_END,       TOKEN_END};
  type = types[static_cast<std::size_t>(kind_of(*start))];
  ptr = token_end(start, val);
  // At most the 80 characters of str, so the text always fits t.
  std::size_t len = 0;
  for (const char *p = start; p != ptr; ++p) t[len++] = *p;
  t[len] = '\0';
}

Function::Function(const char *text) : TokenString(text) {}

double Function::get(double arg) {
  x = arg;
  reset();
  const char *const p = skip_blanks(text());
  if (kind_of(*p) == Kind::end) {
    empty = 1;
    return 0.0;
  }
  empty = 0;
  if (cannot_fail) return level1<false>(p).value;
  const double value = level1<true>(p).value;
  cannot_fail = status == 0;
  return value;
}

// Each level returns its value rather than writing through a reference, so that the
// working values live in registers, not in memory that every operation would pass
// through. A term that fails is worth 0.

// sum: product { ("+" | "-") product }
// The one level that recurses (through "("): the levels below and the scanner are
// inlined into it (flatten, on its declaration: GCC ignores it on a member template's
// definition).
template <bool CanFail>
Function::Sum Function::level1(const char *p) {
  double result = level2<CanFail>(p);
  for (Kind op; (op = kind_of(*p)) == Kind::plus || op == Kind::minus;) {
    p = skip_blanks(p + 1);
    const double hold = level2<CanFail>(p);
    // After a failure the terms are still parsed, so the whole text is checked.
    if (!CanFail || status == 0) result = op == Kind::plus ? result + hold : result - hold;
  }
  return {result, p};
}

// product: term { ("*" | "/") term }
template <bool CanFail>
double Function::level2(const char *&p) {
  double result = level3<CanFail>(p);
  for (Kind op; (op = kind_of(*p)) == Kind::times || op == Kind::divide;) {
    p = skip_blanks(p + 1);
    const double hold = level3<CanFail>(p);
    if (!CanFail || status == 0) result = op == Kind::times ? result * hold : result / hold;
  }
  return result;
}

// term: [ name ] signed
// One switch on the term's first character: a number or X, the commonest terms, is done then.
template <bool CanFail>
double Function::level3(const char *&p) {
  switch (kind_of(*p)) {
    case Kind::number:
    case Kind::variable:
      return primitive(p);
    case Kind::name:
      break;
    default:
      return level4<CanFail>(p);
  }
  const char *const end = name_end(p);
  const NamedFunction f = find_function(p, static_cast<std::size_t>(end - p));
  p = skip_blanks(end);
  const double arg = level4<CanFail>(p);
  // A failure is recorded after the argument, so the argument's own failures come first;
  // marked unlikely so that it is laid out away from the hot path.
  if (f == nullptr) [[unlikely]] {
    copy_text(error_msg, "Unknown function");
    status = -1;
    return -1.0;
  }
  return f(arg);
}

// signed: [ "-" ] primary
template <bool CanFail>
double Function::level4(const char *&p) {
  if (kind_of(*p) != Kind::minus) return level5<CanFail>(p);
  p = skip_blanks(p + 1);
  return -level5<CanFail>(p);
}

// primary: "(" sum ")" | operand
template <bool CanFail>
double Function::level5(const char *&p) {
  if (kind_of(*p) != Kind::open) return primitive(p);
  const Sum sum = level1<CanFail>(skip_blanks(p + 1));
  p = sum.next;
  if (kind_of(*p) != Kind::close) [[unlikely]] {
    copy_text(error_msg, "No ')'");
    status = -1;
  }
  // Also passes over whatever stands where the ")" is missing.
  double ignored;
  p = skip_blanks(token_end(p, ignored));
  return sum.value;
}

// operand: number | "X"
double Function::primitive(const char *&p) {
  switch (kind_of(*p)) {
    case Kind::number: {
      double v;
      p = skip_blanks(read_number(p, v));
      return v;
    }
    case Kind::variable:
      p = skip_blanks(p + 1);
      return x;
    default:
      // Not consumed, so the caller's loop sees the same token and ends.
      status = -1;
      return 0.0;
  }
}
