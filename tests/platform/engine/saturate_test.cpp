/*
 * Checks that the saturating helpers stop at the ends of the int range, for sums, products and
 * conversions from wider types, instead of wrapping or overflowing.
 */
#include "platform/engine/saturate.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(SaturateTest, HoldsAtTheEndsOfTheIntRangeInsteadOfWrapping) {
  EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
  // Operands of opposite sign cannot overflow: 2147483647 - 2147483648 is exactly -1.
  EXPECT_EQ(SaturatingAdd(INT_MAX, INT_MIN), -1);
  EXPECT_EQ(SaturatingMul(INT_MAX, 30), INT_MAX);
  EXPECT_EQ(SaturatingMul(INT_MIN, 2), INT_MIN);
  EXPECT_EQ(SaturatingMul(-70000, 70000), INT_MIN);
  EXPECT_EQ(SaturatingMul(4, 30), 120);
  EXPECT_EQ(SaturateInt(std::int64_t{1} << 40), INT_MAX);

  struct Case {
    double in;
    int truncated, floored;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Truncation goes toward zero and floor goes down, so only -12.9 tells them apart: -12 against
  // -13. NaN has no nearest end and gives 0.
  const Case cases[] = {
      {12.9, 12, 12},           {-12.9, -12, -13},      {3e38, INT_MAX, INT_MAX}, {-3e38, INT_MIN, INT_MIN},
      {inf, INT_MAX, INT_MAX},  {-inf, INT_MIN, INT_MIN}, {std::nan(""), 0, 0},     {2147483647.5, INT_MAX, INT_MAX},
      {-2147483648.5, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(SaturateInt(c.in), c.truncated);
    EXPECT_EQ(SaturateFloor(c.in), c.floored);
  }
}

}  // namespace
}  // namespace engine
