// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>

// Kinds of token, the values of TokenString::type. Plain ints because `type` is an int.
constexpr int TOKEN_NUMBER = 0;
constexpr int TOKEN_DELIMITER = 1;
constexpr int TOKEN_VARIABLE = 2;
constexpr int TOKEN_NAME = 3;
constexpr int TOKEN_END = 4;

// A formula, a token or a function name: 80 characters and the terminator.
constexpr std::size_t TEXT_SIZE = 81;
// An error text: 39 characters and the terminator.
constexpr std::size_t ERROR_SIZE = 40;

// Real to int, total: truncation toward zero where the result fits, saturation
// beyond the int range and 0 for a NaN. A plain cast of such a value is undefined.
inline int trunc_to_int(double v) noexcept {
  constexpr double two_pow_31 = 2147483648.0;
  // The value that fits first, in two comparisons: a NaN fails both.
  if (v > -two_pow_31 - 1.0 && v < two_pow_31) [[likely]] return static_cast<int>(v);
  if (std::isnan(v)) return 0;
  return v > 0.0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Cuts one formula text into tokens, one per gettoken call, holding only the current one.
// Knows nothing of the grammar or of function names; that is left to Function.
class TokenString {
 public:
  // A token's kind as the evaluator tells them apart: each operator and parenthesis its
  // own, so that one look at a character decides. Blank is a character's class, never a
  // token's.
  enum class Kind : unsigned char {
    plus, minus, times, divide, open, close, variable, number, name, end, blank
  };

 private:
  // The text, cut to 80 characters, fixed after construction; the zeros past its
  // terminator let a name's first four bytes be read at once wherever it stands.
  char str[TEXT_SIZE + 3] = {};
  const char *ptr;  // next character to examine, always inside str

 protected:
  const char *text() const { return str; }

 public:
  int type = TOKEN_END;
  char t[TEXT_SIZE] = {};
  double val = 0.0;

  explicit TokenString(const char *text);
  // ptr points into this object's own str: a copy would scan someone else's text.
  TokenString(const TokenString &) = delete;
  TokenString &operator=(const TokenString &) = delete;

  void reset();
  // The next token: its kind into type, its text into t, a number's value into val.
  void gettoken();
};

// Evaluates one formula in X by recursive descent, computing while it parses.
// Failures are recorded in status and error_msg, never thrown; showing them is the caller's job.
class Function : public TokenString {
  double x = 0.0;

 public:
  int status = 0;
  int empty = 0;
  char error_msg[ERROR_SIZE] = {};

 private:
  // The evaluator reads the text itself, token by token, without gettoken's copies. Its
  // place is p, the first character of the current token (blanks passed over), passed
  // and returned by value: kept in a register, not in the object, through the
  // recursion and the calls into the maths. Each level moves p past what it consumed.
  struct Sum {
    double value;
    const char *next;
  };
  // Set once a get has ended with status 0. Failing depends on the text alone, so no
  // later get can fail: they take the parse made without the status tests (CanFail
  // false), a few instructions less per operator.
  bool cannot_fail = false;
  template <bool CanFail> [[gnu::hot, gnu::flatten]] Sum level1(const char *p);
  template <bool CanFail> double level2(const char *&p);
  template <bool CanFail> double level3(const char *&p);
  template <bool CanFail> double level4(const char *&p);
  template <bool CanFail> double level5(const char *&p);
  double primitive(const char *&p);

 public:
  explicit Function(const char *text);
  double get(double arg);
};
