// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/wingraph.h"

namespace {

struct Token {
  int type;
  std::string text;
  double val = 0.0;  // checked for numbers only
};

struct ScanCase {
  std::string text;
  std::vector<Token> tokens;  // up to and including the end
};

const Token kEnd{TOKEN_END, ""};

const std::string kDigits80(80, '7');
// Built in place rather than as "A" + std::string(79, 'b'): g++ 12 at -O3 reports a
// false -Wrestrict on that concatenation (GCC bug 105329).
const std::string kName80 = [] {
  std::string name(80, 'b');
  name[0] = 'A';
  return name;
}();

const std::vector<ScanCase> kScanCases = {
    {"SIN(X/10)*5",
     {{TOKEN_NAME, "SIN"}, {TOKEN_DELIMITER, "("}, {TOKEN_VARIABLE, "X"}, {TOKEN_DELIMITER, "/"},
      {TOKEN_NUMBER, "10", 10}, {TOKEN_DELIMITER, ")"}, {TOKEN_DELIMITER, "*"}, {TOKEN_NUMBER, "5", 5},
      kEnd}},
    {"+-*/()",
     {{TOKEN_DELIMITER, "+"}, {TOKEN_DELIMITER, "-"}, {TOKEN_DELIMITER, "*"}, {TOKEN_DELIMITER, "/"},
      {TOKEN_DELIMITER, "("}, {TOKEN_DELIMITER, ")"}, kEnd}},
    {"", {kEnd}},
    {" \t\n\v\f\r", {kEnd}},
    {"\t1\n\v2\f\r", {{TOKEN_NUMBER, "1", 1}, {TOKEN_NUMBER, "2", 2}, kEnd}},
    {"sin x", {{TOKEN_NAME, "sin"}, {TOKEN_VARIABLE, "x"}, kEnd}},
    {"x", {{TOKEN_VARIABLE, "x"}, kEnd}},
    {"X1", {{TOKEN_VARIABLE, "X"}, {TOKEN_NUMBER, "1", 1}, kEnd}},
    {"x1", {{TOKEN_VARIABLE, "x"}, {TOKEN_NUMBER, "1", 1}, kEnd}},
    {"XMAX", {{TOKEN_VARIABLE, "X"}, {TOKEN_NAME, "MAX"}, kEnd}},
    {"2X", {{TOKEN_NUMBER, "2", 2}, {TOKEN_VARIABLE, "X"}, kEnd}},
    {"A1", {{TOKEN_NAME, "A1"}, kEnd}},
    {"EXP", {{TOKEN_NAME, "EXP"}, kEnd}},
    {"Sin", {{TOKEN_NAME, "Sin"}, kEnd}},
    {"S IN", {{TOKEN_NAME, "S"}, {TOKEN_NAME, "IN"}, kEnd}},
    {"1 2", {{TOKEN_NUMBER, "1", 1}, {TOKEN_NUMBER, "2", 2}, kEnd}},
    {"12.", {{TOKEN_NUMBER, "12.", 12}, kEnd}},
    {"0.25", {{TOKEN_NUMBER, "0.25", 0.25}, kEnd}},
    {"1e5", {{TOKEN_NUMBER, "1", 1}, {TOKEN_NAME, "e5"}, kEnd}},
    // The second "." is of no class: the scan stops on it, and stays there.
    {"1.2.3", {{TOKEN_NUMBER, "1.2", 1.2}, kEnd, kEnd}},
    {".5", {kEnd, kEnd}},
    // Characters of no class end the scan unconsumed, bytes 128..255 included.
    {"2^X", {{TOKEN_NUMBER, "2", 2}, kEnd, kEnd}},
    {"X,5", {{TOKEN_VARIABLE, "X"}, kEnd}},
    {"_A", {kEnd}},
    {"\xe9X", {kEnd}},
    {"A\xff", {{TOKEN_NAME, "A"}, kEnd}},
    {"1\x80", {{TOKEN_NUMBER, "1", 1}, kEnd}},
    {kDigits80, {{TOKEN_NUMBER, kDigits80, 7.777777777777778e79}, kEnd}},
    {kName80, {{TOKEN_NAME, kName80}, kEnd}},
    // Over 80 characters: cut to 80.
    {kDigits80 + "123", {{TOKEN_NUMBER, kDigits80, 7.777777777777778e79}, kEnd}},
    {std::string(79, ' ') + "1" + "2", {{TOKEN_NUMBER, "1", 1}, kEnd}},
};

void ExpectTokens(TokenString &s, const ScanCase &c) {
  double last_val = s.val;
  for (const Token &want : c.tokens) {
    s.gettoken();
    EXPECT_EQ(s.type, want.type);
    EXPECT_EQ(s.t, want.text);
    if (want.type == TOKEN_NUMBER) {
      EXPECT_DOUBLE_EQ(s.val, want.val);
      last_val = s.val;
    } else {
      EXPECT_EQ(s.val, last_val) << "only a number changes val";
    }
  }
}

TEST(TokenString, ScansEachTextIntoItsTokens) {
  for (const ScanCase &c : kScanCases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    TokenString s(c.text.c_str());
    ExpectTokens(s, c);
    s.gettoken();  // the end stays the end
    EXPECT_EQ(s.type, TOKEN_END);
    EXPECT_STREQ(s.t, "");
    s.reset();  // and reset starts over from the first token
    ExpectTokens(s, c);
  }
}

TEST(TokenString, ValueOfANumberIsRoundedAsInC) {
  const struct {
    const char *text;
    double val;
  } cases[] = {
      {"0.1", 0.1},
      {"3.141592653589793238462643383279", 3.141592653589793},
      {"9007199254740993", 9007199254740992.0},  // 2^53 + 1 rounds to even
      {"0.000000000000000000000000000000000000000000000000000000000000000000000000000001", 1e-78},
  };
  for (const auto &c : cases) {
    TokenString s(c.text);
    s.gettoken();
    EXPECT_EQ(s.val, c.val) << c.text;
  }
}

// The short numbers take their own path to a value; it must give from_chars' double, bit for
// bit, on both sides of every limit of that path.
std::uint64_t ScannedBits(const std::string &text) {
  TokenString s(text.c_str());
  s.gettoken();
  EXPECT_EQ(s.type, TOKEN_NUMBER) << text;
  EXPECT_EQ(s.t, text);
  return std::bit_cast<std::uint64_t>(s.val);
}

std::uint64_t FromCharsBits(const std::string &text) {
  double v = -1.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return std::bit_cast<std::uint64_t>(v);
}

TEST(TokenString, NumberValueIsBitForBitThatOfFromChars) {
  const std::string zeros22(22, '0');
  const std::string cases[] = {
      "0", "0.", "12.", "000", "0.0", "7", "0.5", "2.5", "0.1", "0.3", "123.456",
      "9007199254740991",   // 2^53 - 1, the largest integer of the short path
      "9007199254740992",   // 2^53
      "9007199254740993",   // 2^53 + 1, halfway: rounds to even
      "9007199254740995",   // halfway the other way
      "18446744073709551615", "18446744073709551616", "99999999999999999999",  // past 2^64
      "900719925474099.1", "90071992547409.91", "0.9007199254740991", "0.9007199254740993",
      "1.0000000000000002", "1.00000000000000011102230246251565404236316680908203125",  // halfway
      "0.1234567890123456",                          // 16 decimals
      "0.12345678901234567",                         // 17
      "0.1234567890123456789012",                    // 22, digits past 2^53
      "0.0000009007199254740991",                    // 22, digits below 2^53
      "0.00000009007199254740991",                   // 23
      "0." + zeros22.substr(1) + "1",                // 1e-22
      "0." + zeros22 + "1",                          // 1e-23
      "1." + zeros22, "1." + zeros22 + "0",          // trailing zeros count as decimals
      std::string(60, '0') + "9007199254740993",     // leading zeros count toward nothing
      std::string(40, '0') + "1." + std::string(30, '0'),
      std::string(80, '9'),
      "3.141592653589793238462643383279502884197169399375105820974944592307816406286208",
      "0.000000000000000000000000000000000000000000000000000000000000000000000000000001",
  };
  for (const std::string &text : cases) EXPECT_EQ(ScannedBits(text), FromCharsBits(text)) << text;

  // And a sweep of random digit strings, point anywhere or nowhere, up to 30 digits.
  std::mt19937_64 gen(20261222);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const int n = 1 + static_cast<int>(gen() % 30);
    for (int d = 0; d < n; ++d) text.push_back(static_cast<char>('0' + gen() % 10));
    const std::size_t point = gen() % (text.size() + 2);
    // insert(pos, count, char) rather than insert(pos, "."): g++ 12 at -O3 reports a false
    // -Wrestrict on the latter (GCC bug 105329).
    if (point <= text.size() && point > 0) text.insert(point, 1, '.');
    ASSERT_EQ(ScannedBits(text), FromCharsBits(text)) << text;
  }
}

}  // namespace
