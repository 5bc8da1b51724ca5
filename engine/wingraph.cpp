// SPDX-License-Identifier: MIT
#include "engine/wingraph.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Classification by ASCII code only: <cctype> follows the locale and is undefined for
// negative chars, which every byte from 128 to 255 is where char is signed.
constexpr bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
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

struct NamedFunction {
  std::string_view name;
  double (*apply)(double);
};

constexpr NamedFunction function_table[] = {
    {"SIN", [](double v) { return std::sin(v); }},
    {"COS", [](double v) { return std::cos(v); }},
    {"TG", [](double v) { return std::sin(v) / std::cos(v); }},
    {"ABS", [](double v) { return std::fabs(v); }},
    {"LN", [](double v) { return v == 0.0 ? v : std::log(v); }},
    {"SQR", [](double v) { return v * v; }},
    {"RND", rnd},
    {"QUAD", [](double v) { return std::sin(v) > 0.0 ? 1.0 : 0.0; }},
};

}  // namespace

TokenString::TokenString(const char *text) : ptr(str) {
  // Longer texts are cut to 80 characters; nothing is read or written beyond that.
  copy_text(str, text != nullptr ? text : "");
}

void TokenString::reset() { ptr = str; }

void TokenString::gettoken() {
  while (is_blank(*ptr)) ++ptr;
  const char c = *ptr;
  std::size_t len = 0;

  if (c == '\0') {
    type = TOKEN_END;
  } else if (std::strchr("+-*/()", c) != nullptr) {
    t[len++] = *ptr++;
    type = TOKEN_DELIMITER;
  } else if (to_upper(c) == 'X') {
    t[len++] = *ptr++;
    type = TOKEN_VARIABLE;
  } else if (is_digit(c)) {
    bool dot = false;
    while (len + 1 < TEXT_SIZE && (is_digit(*ptr) || (*ptr == '.' && !dot))) {
      dot = dot || *ptr == '.';
      t[len++] = *ptr++;
    }
    // from_chars reads "." whatever the process locale, rounding as atof does in "C".
    // At most 80 digits can neither overflow nor fail, so val is always written.
    std::from_chars(t, t + len, val);
    type = TOKEN_NUMBER;
  } else if (is_letter(c)) {
    while (len + 1 < TEXT_SIZE && (is_letter(*ptr) || is_digit(*ptr))) t[len++] = *ptr++;
    type = TOKEN_NAME;
  } else {
    // A character of no class ends the text here, unconsumed, so the
    // evaluator's loops still make progress or stop.
    type = TOKEN_END;
  }
  t[len] = '\0';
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
  char name[TEXT_SIZE];
  const bool named = type == TOKEN_NAME;
  if (named) {
    copy_text(name, t);
    gettoken();
  }
  level4(result);
  if (!named) return;

  for (char *p = name; *p != '\0'; ++p) *p = to_upper(*p);
  for (const NamedFunction &f : function_table) {
    if (f.name == name) {
      result = f.apply(result);
      return;
    }
  }
  copy_text(error_msg, "Unknown function");
  status = -1;
  result = -1.0;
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
