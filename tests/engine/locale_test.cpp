// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "engine/wingraph.h"

namespace {

#ifdef _WIN32
// Windows names its locales itself; this one is built in.
constexpr const char *kCommaLocale = "German_Germany.1252";
#else
constexpr const char *kCommaLocale = "de_DE.UTF-8";
#endif

// A Qt application adopts the user's locale; formulas still use "." as the decimal point.
// On Linux the build compiles de_DE.UTF-8 into the build tree; CTest sets LOCPATH to it.
TEST(FunctionUnderLocale, ReadsThePointUnderACommaDecimalLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, kCommaLocale), nullptr)
      << kCommaLocale << " cannot be set (LOCPATH=" << (std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "")
      << "); without it this test proves nothing";
  // The locale really is in force: the C library now stops at the ".".
  ASSERT_EQ(std::atof("2.5"), 2.0);

  Function f("2.5+X*0.25");
  EXPECT_EQ(f.get(2.0), 3.0);
  EXPECT_EQ(f.status, 0);

  std::setlocale(LC_ALL, "C");
}

}  // namespace
