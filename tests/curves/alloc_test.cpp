// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "curves/tfunction.h"

// Every global operator new of this test binary is counted. The other forms (nothrow,
// arrays) reach these two through the standard library's defaults.
namespace {
std::size_t news = 0;
}

void *operator new(std::size_t size) {
  ++news;
  if (void *p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

namespace {

// Texts that touch every path: numbers long and short, each function, failures, blanks.
const char *const kTexts[] = {
    "SIN(X/10)*40",
    "COS(X)+TG(X)-ABS(X)*LN(X)/SQR(X)+RND(X)+QUAD(X)",
    "3.141592653589793238462643383279502884197169399375105820974944592307816406286",
    "0.000000000000000000000000000000000000000000000000000000000000000000000000000001",
    "FOO(X)",
    "(X+1",
    "--X",
    "",
    "1/0+LN(0-1)",
};

TEST(Allocation, CounterSeesOperatorNew) {
  const std::size_t before = news;
  void *volatile p = ::operator new(16);
  ::operator delete(p);
  EXPECT_EQ(news, before + 1) << "the replacement is not in use, so the tests below prove nothing";
}

TEST(Allocation, FunctionGetAllocatesNothing) {
  for (const char *text : kTexts) {
    const std::size_t before = news;
    Function f(text);
    for (double x : {0.0, 1.5, -7.0}) f.get(x);
    EXPECT_EQ(news, before) << text;
  }
}

TEST(Allocation, RebuildAndGetAllocateNothing) {
  for (const char *text : kTexts) {
    TFunction rec;
    std::strncpy(rec.function, text, sizeof rec.function - 1);
    const std::size_t before = news;
    rec.Rebuild();
    rec.Get(3.0f);
    EXPECT_EQ(news, before) << text;
  }
}

}  // namespace
