// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "curves/tfunction.h"

namespace {

void SetText(TFunction &f, const char *text) {
  std::strncpy(f.function, text, sizeof f.function - 1);
  f.function[sizeof f.function - 1] = '\0';
}

// The samples of "X" at both scales 1: the column number, held at the top of the frame.
int SampleOfX(int i) { return std::min(i, SAMPLE_MAX); }

struct SampleCase {
  const char *text;
  float x_scale;
  float y_scale;
  std::optional<int> all;                 // every sample, where they are all the same
  std::vector<std::pair<int, int>> at;   // (column, sample)
};

const std::vector<SampleCase> kSampleCases = {
    {"X", 1.0f, 1.0f, {}, {{0, 0}, {1, 1}, {82, 82}, {83, 83}, {84, 83}, {613, 83}}},
    {"0-X", 1.0f, 1.0f, {}, {{1, -1}, {82, -82}, {83, -82}, {613, -82}}},
    // Truncation toward zero, then the clamps.
    {"-1.5", 1.0f, 1.0f, -1, {}},
    {"1.9", 1.0f, 1.0f, 1, {}},
    {"83.9", 1.0f, 1.0f, 83, {}},
    {"-82.9", 1.0f, 1.0f, -82, {}},
    {"200", 1.0f, 1.0f, 83, {}},
    {"-200", 1.0f, 1.0f, -82, {}},
    {"X", 1.0f, 0.0f, 0, {}},
    {"X+5", 0.0f, 1.0f, 5, {}},
    // The stored float 0.699999988...: column 10 is taken at X = 6.99999988...
    {"X", 0.7f, 1.0f, {}, {{10, 6}, {11, 7}, {100, 69}}},
    // The value is truncated before it is scaled.
    {"0.9", 1.0f, 2.0f, 0, {}},
    {"1.5", 1.0f, 2.0f, 2, {}},
    {"-1.5", 1.0f, 2.0f, -2, {}},
    {"3", 1.0f, 0.5f, 1, {}},
    {"X", 1.0f, 2.0f, {}, {{41, 82}, {42, 83}}},
    {"X", 0.1f, 1.9f, {}, {{10, 1}, {19, 1}, {20, 3}}},
    // Values beyond the int range, infinities and NaNs end inside the frame.
    {"1/0", 1.0f, 1.0f, 83, {}},
    {"0-1/0", 1.0f, 1.0f, -82, {}},
    {"LN(0-1)", 1.0f, 1.0f, 0, {}},
    {"0/0", 1.0f, 2.0f, 0, {}},
    {"1/0", 1.0f, 0.0f, 0, {}},
    {"1/0", 1.0f, 0.1f, 83, {}},
    {"0-1/0", 1.0f, 0.1f, -82, {}},
    {"3000000000", 1.0f, 2.0f, 83, {}},
    {"-3000000000", 1.0f, 2.0f, -82, {}},
    {"SQR(SQR(SQR(SQR(SQR(SQR(SQR(SQR(SQR(X)))))))))", 1.0f, 1.0f, {},
     {{0, 0}, {1, 1}, {2, 83}, {3, 83}, {613, 83}}},
    {"0-SQR(SQR(SQR(SQR(SQR(SQR(SQR(SQR(SQR(X)))))))))", 1.0f, 2.0f, {}, {{1, -2}, {2, -82}, {613, -82}}},
    {"1/X", 1.0f, 1.0f, {}, {{0, 83}, {1, 1}, {2, 0}}},
    {"LN(X)", 1.0f, 1.0f, {}, {{0, 0}, {1, 0}, {3, 1}, {613, 6}}},
};

TEST(TFunction, NewRecordIsBlank) {
  TFunction f;
  EXPECT_STREQ(f.error_msg, "");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.empty, 1);
  EXPECT_TRUE(std::all_of(std::begin(f.data), std::end(f.data), [](int s) { return s == 0; }));
  EXPECT_EQ(f.on, 1);
  EXPECT_EQ(f.x_scale, 1.0f);
  EXPECT_EQ(f.y_scale, 1.0f);
  EXPECT_STREQ(f.function, "");
}

TEST(TFunction, RebuildSamplesEachFormula) {
  for (const SampleCase &c : kSampleCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\" x_scale " + std::to_string(c.x_scale) +
                 " y_scale " + std::to_string(c.y_scale));
    TFunction f;
    SetText(f, c.text);
    f.x_scale = c.x_scale;
    f.y_scale = c.y_scale;
    f.on = 0;  // a switched-off row is sampled all the same
    f.Rebuild();
    EXPECT_EQ(f.status, 0);
    EXPECT_STREQ(f.error_msg, "");
    EXPECT_EQ(f.empty, 0);
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
      ASSERT_GE(f.data[i], SAMPLE_MIN) << "column " << i;
      ASSERT_LE(f.data[i], SAMPLE_MAX) << "column " << i;
      if (c.all) {
        EXPECT_EQ(f.data[i], *c.all) << "column " << i;
      }
    }
    for (auto [i, s] : c.at) EXPECT_EQ(f.data[i], s) << "column " << i;
  }
}

enum class Samples { Zero, OfX };

struct HistoryCase {
  std::vector<const char *> texts;  // rebuilt in turn
  int status;
  int empty;
  const char *error;
  Samples samples;
};

const std::vector<HistoryCase> kHistoryCases = {
    // A failing text keeps the old samples and blank flag.
    {{"X", "FOO(X)"}, -1, 0, "Unknown function", Samples::OfX},
    {{"X", "(X"}, -1, 0, "No ')'", Samples::OfX},
    {{"X", "--X"}, -1, 0, "", Samples::OfX},
    {{"FOO(X)"}, -1, 1, "Unknown function", Samples::Zero},
    {{"X", "", "(X"}, -1, 1, "No ')'", Samples::Zero},
    // The error text is replaced on every rebuild, also by a failure without one.
    {{"(X", "+X"}, -1, 1, "", Samples::Zero},
    {{"FOO(X)", "X"}, 0, 0, "", Samples::OfX},
    // Clearing the text blanks the row.
    {{"X", ""}, 0, 1, "", Samples::Zero},
    {{"X", "FOO(X)", " \t"}, 0, 1, "", Samples::Zero},
};

TEST(TFunction, RebuildAfterEarlierTexts) {
  for (const HistoryCase &c : kHistoryCases) {
    std::string trace;
    for (const char *t : c.texts) trace += std::string(" then \"") + t + "\"";
    SCOPED_TRACE(trace);
    TFunction f;
    for (const char *t : c.texts) {
      SetText(f, t);
      f.Rebuild();
    }
    EXPECT_EQ(f.status, c.status);
    EXPECT_EQ(f.empty, c.empty);
    EXPECT_STREQ(f.error_msg, c.error);
    for (int i = 0; i < SAMPLE_COUNT; ++i)
      ASSERT_EQ(f.data[i], c.samples == Samples::OfX ? SampleOfX(i) : 0) << "column " << i;
  }
}

TEST(TFunction, GetIsOneScaledSampleWithoutClamp) {
  const struct {
    const char *text;
    float x_scale;
    float y_scale;
    float arg;
    int want;
  } cases[] = {
      {"X", 1.0f, 1.0f, 500.0f, 500},
      {"X", 0.5f, 2.0f, 1000.0f, 1000},
      {"X", 0.7f, 1.0f, 10.0f, 6},
      {"0-X", 1.0f, 1.0f, 500.0f, -500},
      {"X+0.9", 1.0f, 2.0f, 0.0f, 0},
      {"X", 1.0f, 1.0f, 2.5f, 2},
      {"1/0", 1.0f, 1.0f, 0.0f, INT_MAX},
      {"0-1/0", 1.0f, 1.0f, 0.0f, INT_MIN},
      {"1/0", 1.0f, 0.0f, 0.0f, 0},
      {"LN(0-1)", 1.0f, 1.0f, 0.0f, 0},
      {"X", 1.0f, 2.0f, 3e9f, INT_MAX},
      {"X", 1.0f, 2.0f, -3e9f, INT_MIN},
  };
  for (const auto &c : cases) {
    TFunction f;
    SetText(f, c.text);
    f.x_scale = c.x_scale;
    f.y_scale = c.y_scale;
    f.Rebuild();
    EXPECT_EQ(f.Get(c.arg), c.want) << c.text << " at " << c.arg;
    EXPECT_EQ(f.status, 0) << c.text;
  }
}

TEST(TFunction, GetGivesZeroForAFailingOrBlankRecord) {
  TFunction f;
  SetText(f, "X");
  f.Rebuild();
  SetText(f, "FOO(X)");  // not rebuilt: Get probes the text itself
  EXPECT_EQ(f.Get(5.0f), 0);
  EXPECT_EQ(f.status, -1);
  EXPECT_STREQ(f.error_msg, "") << "Get leaves the error text alone";

  TFunction blank;
  SetText(blank, "X");  // the record's own flag, from the last rebuild, is still blank
  EXPECT_EQ(blank.Get(5.0f), 0);
  EXPECT_EQ(blank.status, 0);
  blank.Rebuild();
  EXPECT_EQ(blank.Get(5.0f), 5);
}

}  // namespace
