// SPDX-License-Identifier: MIT
#include "engine/wingraph.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// What a character can begin or continue, by ASCII code only: <cctype> follows the locale
// and is undefined for negative chars, which every byte from 128 to 255 is where char is
// signed. One table load tells the scanner which token starts here.
enum class CharClass : unsigned char { none, end, blank, delimiter, variable, digit, letter };

constexpr std::array<CharClass, 256> char_classes = [] {
  std::array<CharClass, 256> table{};  // every other byte: no class
  table[0] = CharClass::end;
  for (unsigned char c : std::string_view(" \t\n\v\f\r")) table[c] = CharClass::blank;
  for (unsigned char c : std::string_view("+-*/()")) table[c] = CharClass::delimiter;
  for (unsigned char c = '0'; c <= '9'; ++c) table[c] = CharClass::digit;
  for (unsigned char c = 'A'; c <= 'Z'; ++c) table[c] = table[c + ('a' - 'A')] = CharClass::letter;
  // Only at the start of a token: inside a name X is a letter like any other.
  table['X'] = table['x'] = CharClass::variable;
  return table;
}();

constexpr CharClass class_of(char c) { return char_classes[static_cast<unsigned char>(c)]; }
constexpr bool continues_name(CharClass k) {
  return k == CharClass::letter || k == CharClass::variable || k == CharClass::digit;
}
constexpr char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Operators and parentheses are told by the token's text, as the grammar reads them.
bool is_text(const char *token, char c) { return token[0] == c && token[1] == '\0'; }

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

enum class NamedFunction : unsigned char { sin, cos, tg, abs, ln, sqr, rnd, quad, unknown };

// A name of up to four characters packed into one word, upper-cased, so that one
// comparison tells a table name; every name of the table is that short.
constexpr std::size_t max_name_size = 4;
constexpr std::uint32_t name_key(std::string_view name) {
  std::uint32_t key = 0;
  for (char c : name) key = key << 8 | static_cast<unsigned char>(to_upper(c));
  return key;
}

struct NameEntry {
  std::uint32_t key;
  NamedFunction function;
};

constexpr NameEntry function_names[] = {
    {name_key("SIN"), NamedFunction::sin}, {name_key("COS"), NamedFunction::cos},
    {name_key("TG"), NamedFunction::tg},   {name_key("ABS"), NamedFunction::abs},
    {name_key("LN"), NamedFunction::ln},   {name_key("SQR"), NamedFunction::sqr},
    {name_key("RND"), NamedFunction::rnd}, {name_key("QUAD"), NamedFunction::quad},
};

// Looks a token's name up in any case, reading at most five of its characters.
NamedFunction find_function(const char *name) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; name[i] != '\0'; ++i) {
    if (i == max_name_size) return NamedFunction::unknown;
    key = key << 8 | static_cast<unsigned char>(to_upper(name[i]));
  }
  for (const NameEntry &e : function_names)
    if (e.key == key) return e.function;
  return NamedFunction::unknown;
}

double apply(NamedFunction f, double v) {
  switch (f) {
    case NamedFunction::sin: return std::sin(v);
    case NamedFunction::cos: return std::cos(v);
    case NamedFunction::tg: return std::sin(v) / std::cos(v);
    case NamedFunction::abs: return std::fabs(v);
    case NamedFunction::ln: return v == 0.0 ? v : std::log(v);
    case NamedFunction::sqr: return v * v;
    case NamedFunction::rnd: return rnd(v);
    case NamedFunction::quad: return std::sin(v) > 0.0 ? 1.0 : 0.0;
    case NamedFunction::unknown: break;
  }
  return -1.0;
}

}  // namespace

TokenString::TokenString(const char *text) : ptr(str) {
  // Longer texts are cut to 80 characters; nothing is read or written beyond that.
  copy_text(str, text != nullptr ? text : "");
}

void TokenString::reset() { ptr = str; }

// Every scan stops at the terminator, whose class ends every token, so no token can
// outgrow t: str holds at most 80 characters.
void TokenString::gettoken() {
  char *p = ptr;
  CharClass k = class_of(*p);
  while (k == CharClass::blank) k = class_of(*++p);

  switch (k) {
    case CharClass::delimiter:
    case CharClass::variable:
      t[0] = *p++;
      t[1] = '\0';
      type = k == CharClass::delimiter ? TOKEN_DELIMITER : TOKEN_VARIABLE;
      break;
    case CharClass::digit: {
      const char *const first = p;
      std::size_t len = 0;
      do t[len++] = *p++;
      while (class_of(*p) == CharClass::digit);
      if (*p == '.') {
        do t[len++] = *p++;
        while (class_of(*p) == CharClass::digit);
      }
      t[len] = '\0';
      // from_chars reads "." whatever the process locale, rounding as atof does in "C".
      // At most 80 digits can neither overflow nor fail, so val is always written.
      std::from_chars(first, p, val);
      type = TOKEN_NUMBER;
      break;
    }
    case CharClass::letter: {
      std::size_t len = 0;
      do t[len++] = *p++;
      while (continues_name(class_of(*p)));
      t[len] = '\0';
      type = TOKEN_NAME;
      break;
    }
    default:
      // The end, or a character of no class: that ends the text here, unconsumed,
      // so the evaluator's loops still make progress or stop.
      t[0] = '\0';
      type = TOKEN_END;
      break;
  }
  ptr = p;
}

Function::Function(const char *text) : TokenString(text) {}

double Function::get(double arg) {
  x = arg;
  reset();
  gettoken();
  if (type == TOKEN_END) {
    empty = 1;
    return 0.0;
  }
  empty = 0;
  double result = 0.0;
  level1(result);
  return result;
}

// sum: product { ("+" | "-") product }
void Function::level1(double &result) {
  level2(result);
  while (is_text(t, '+') || is_text(t, '-')) {
    const char op = t[0];
    gettoken();
    double hold = 0.0;
    level2(hold);
    // After a failure the terms are still parsed, so the whole text is checked.
    if (status == 0) result = op == '+' ? result + hold : result - hold;
  }
}

// product: term { ("*" | "/") term }
void Function::level2(double &result) {
  level3(result);
  while (is_text(t, '*') || is_text(t, '/')) {
    const char op = t[0];
    gettoken();
    double hold = 0.0;
    level3(hold);
    if (status == 0) result = op == '*' ? result * hold : result / hold;
  }
}

// term: [ name ] signed
void Function::level3(double &result) {
  // The name is looked up before the next token overwrites it; a failure is still
  // recorded after the argument, so the argument's own failures come first.
  NamedFunction f = NamedFunction::unknown;
  const bool named = type == TOKEN_NAME;
  if (named) {
    f = find_function(t);
    gettoken();
  }
  level4(result);
  if (!named) return;

  if (f == NamedFunction::unknown) {
    copy_text(error_msg, "Unknown function");
    status = -1;
  }
  result = apply(f, result);
}

// signed: [ "-" ] primary
void Function::level4(double &result) {
  const bool negate = is_text(t, '-');
  if (negate) gettoken();
  level5(result);
  if (negate) result = -result;
}

// primary: "(" sum ")" | operand
void Function::level5(double &result) {
  if (!is_text(t, '(')) {
    primitive(result);
    return;
  }
  gettoken();
  level1(result);
  if (!is_text(t, ')')) {
    copy_text(error_msg, "No ')'");
    status = -1;
  }
  // Also passes over whatever stands where the ")" is missing.
  gettoken();
}

// operand: number | "X"
void Function::primitive(double &result) {
  if (type == TOKEN_NUMBER) {
    result = val;
    gettoken();
  } else if (type == TOKEN_VARIABLE) {
    result = x;
    gettoken();
  } else {
    // Not consumed, so the caller's loop sees the same token and ends.
    status = -1;
  }
}
