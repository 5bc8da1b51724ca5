// SPDX-License-Identifier: MIT
// The samples table made on Linux (data/samples.txt), recomputed here: the same
// plotted samples, statuses and error texts, and the scanner's numbers to the bit.
// Run under Wine, this holds the Windows build to the Linux one.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/curves/samples_table.h"

namespace {

struct SampleRow {
  int x_position = 0;
  int y_position = 0;
  int status = 0;
  int empty = 0;
  std::vector<int> data;
  std::string error;
};

struct FormulaRow {
  std::string text;
  std::vector<std::uint64_t> numbers;
  std::vector<SampleRow> samples;
};

std::vector<FormulaRow> ReadTable() {
  std::vector<FormulaRow> table;
  std::ifstream in(CURVATA_SAMPLES_TABLE);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "formula") {
      table.push_back({rest, {}, {}});
      continue;
    }
    if (table.empty()) break;  // a malformed file: no formula yet
    std::istringstream fields(rest);
    if (key == "numbers") {
      for (std::string hex; fields >> hex;) table.back().numbers.push_back(std::stoull(hex, nullptr, 16));
    } else if (key == "samples") {
      SampleRow s;
      std::string colon;
      fields >> s.x_position >> s.y_position >> s.status >> s.empty >> colon;
      for (int v; fields >> v;) s.data.push_back(v);
      table.back().samples.push_back(std::move(s));
    } else if (key == "error" && !table.back().samples.empty()) {
      table.back().samples.back().error = rest;
    }
  }
  return table;
}

class SamplesTable : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = ReadTable();
    ASSERT_FALSE(table_.empty()) << "cannot read the samples table " << CURVATA_SAMPLES_TABLE;
  }
  std::vector<FormulaRow> table_;
};

// First in this file: RND's one generator must start where the table's writer started,
// and the rows are walked in the writer's order.
TEST_F(SamplesTable, PlotsTheSamplesMadeOnLinux) {
  for (const FormulaRow &row : table_) {
    for (const SampleRow &want : row.samples) {
      SCOPED_TRACE("\"" + row.text + "\" at scale positions " + std::to_string(want.x_position) + ", " +
                   std::to_string(want.y_position));
      TFunction f;
      samples_table::Plot(f, row.text, want.x_position, want.y_position);
      EXPECT_EQ(f.status, want.status);
      EXPECT_EQ(f.empty, want.empty);
      EXPECT_EQ(std::string(f.error_msg), want.error);
      ASSERT_EQ(want.data.size(), static_cast<std::size_t>(SAMPLE_COUNT));
      EXPECT_EQ(std::vector<int>(std::begin(f.data), std::end(f.data)), want.data);
    }
  }
}

TEST_F(SamplesTable, ScannerReadsTheNumbersToTheBit) {
  for (const FormulaRow &row : table_) {
    SCOPED_TRACE("\"" + row.text + "\"");
    EXPECT_EQ(samples_table::NumberBits(row.text.c_str()), row.numbers);
  }
}

}  // namespace
