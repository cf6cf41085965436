/*
 * Pins down the exact text of the number formatters through tables of values and expected strings.
 * Ties round away from zero, judged on the decimal digits a number is written with and not on its
 * binary value, and a result that rounds to zero loses its minus sign. FixedText, which is reused
 * from value to value, is checked against Fixed as its reference. The same number can read
 * differently as a float and as a double, so the overloads are tested apart.
 */
#include "platform/engine/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace engine::fmtn {
namespace {

template <class V>
struct Case {
  V value;
  const char* expected;
};

// At least two digits are shown, and the sign is not counted among them, so -5 reads "-05".
// LLONG_MIN is included because its magnitude does not fit in a long long and cannot be found by
// plain negation.
TEST(FormatGrouped, Integers) {
  const Case<long long> cases[] = {
      {0, "00"},         {7, "07"},       {-5, "-05"},           {-50, "-50"},
      {99, "99"},        {100, "100"},    {999, "999"},          {1000, "1,000"},
      {-1000, "-1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
      {LLONG_MAX, "9,223,372,036,854,775,807"}, {LLONG_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(Grouped(c.value), c.expected) << c.value;
  EXPECT_EQ(Grouped(12), "12");  // int goes through the integer path, not a floating overload
  EXPECT_EQ(Grouped(INT_MIN), "-2,147,483,648");
}

// The sign follows the rounded result: -0.5 becomes "-01", but -0.4 rounds to zero and reads "00".
// 1e21 is beyond the range of long long, so large doubles cannot take the integer path.
TEST(FormatGrouped, DoublesRoundHalfAwayFromZero) {
  const Case<double> cases[] = {
      {999.5, "1,000"}, {12.4, "12"},   {12.5, "13"},  {-12.5, "-13"}, {0.5, "01"}, {-0.5, "-01"},
      {0.49, "00"},     {-0.4, "00"},   {-0.0, "00"},  {1234567.49, "1,234,567"}, {2.5, "03"}, {3.5, "04"},
      {1e21, "1,000,000,000,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Grouped(c.value), c.expected) << c.value;
  EXPECT_EQ(Grouped(999.5f), "1,000");
  EXPECT_EQ(Grouped(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(Grouped(-std::numeric_limits<double>::infinity()), "-Infinity");
}

struct FixedCase {
  double value;
  int decimals;
  const char* expected;
};

// 1.005 is stored slightly below its written value, so rounding the binary number would give 1.00,
// where 1.01 is expected. Carries may add a digit, as when 9.995 becomes "10.00".
TEST(FormatFixed, RoundsTheDigitsAPersonSees) {
  const FixedCase cases[] = {
      {2.5, 0, "3"},        {-2.5, 0, "-3"},    {1.005, 2, "1.01"},  {0.125, 2, "0.13"}, {-0.125, 2, "-0.13"},
      {-0.4, 0, "0"},       {-0.0, 2, "0.00"},  {-0.004, 2, "0.00"}, {0.5, 0, "1"},      {0.45, 1, "0.5"},
      {9.995, 2, "10.00"},  {99.96, 1, "100.0"}, {1.0, 2, "1.00"},   {123.456, 1, "123.5"}, {0.001, 0, "0"},
      {0.0001, 2, "0.00"},  {3.0, 0, "3"},      {1234567.891, 2, "1234567.89"}, {1e20, 1, "100000000000000000000.0"},
      {2.675, 2, "2.68"},   {1.45, 1, "1.5"},   {0.05, 1, "0.1"},    {5e-7, 6, "0.000001"},
      {2.5, -1, "3"},  // negative decimals behave as F0
  };
  for (const auto& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.expected) << c.value << " F" << c.decimals;
}

TEST(FormatFixed, FloatAndIntegerOverloads) {
  // As a double, 1.005f is 1.00499999523...; the float overload reads it as the "1.005" that was written.
  EXPECT_EQ(Fixed(1.005f, 2), "1.01");
  EXPECT_EQ(Fixed(0.1f, 3), "0.100");
  EXPECT_EQ(Fixed(2.5f, 0), "3");
  EXPECT_EQ(Fixed(7, 1), "7.0");
  EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
}

// A FixedText fed a run of values must read exactly as Fixed() of each: its reuse may never show stale digits.
TEST(FormatFixedText, ReadsAsFixedAlongARun) {
  std::vector<float> run;
  for (float v = -1.3f; v < 3.2f; v += 0.0013f) run.push_back(v);  // crosses zero and many midpoints
  // 1.005f is 1.00499999523 in binary but reads "1.01" at F2: next to 1.004f, which reads "1.00".
  for (float v : {2.5f, 2.5f, 1.004f, 1.005f, 2.674f, 2.675f, 0.125f, -0.125f, 0.f, -0.f, 0.05f, 0.049999f, 99.95f, 99.96f, 1e9f, 3e9f,
                  std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 7.f})
    run.push_back(v);
  for (int decimals : {0, 1, 2, 6, 8}) {
    // Both objects live through the whole run, so each value meets whatever the previous one left
    // behind. Repeats, sign changes, NaN and infinity in the run test when the old text may be
    // kept.
    FixedText shownFloat, shownDouble;
    for (float v : run) {
      ASSERT_EQ(shownFloat(v, decimals), Fixed(v, decimals)) << v << " F" << decimals;
      // The factor gives doubles that are mostly not exact floats, so the double path gets digits
      // of its own.
      const double d = static_cast<double>(v) * 1.1;
      ASSERT_EQ(shownDouble(d, decimals), Fixed(d, decimals)) << d << " F" << decimals;
    }
  }
}

// One object takes each call in turn, and neighbouring calls differ in just one respect: the type,
// the number of decimals or the sign. 12.25 and 12.26 share the text "12.3", but -12.26 must not
// reuse it, and -0.01 must drop its sign.
TEST(FormatFixedText, KeysOnTypeAndDecimals) {
  FixedText shown;
  EXPECT_EQ(shown(1.005f, 2), "1.01");
  EXPECT_EQ(shown(static_cast<double>(1.005f), 2), "1.00");  // the same bits, read as the double they are
  EXPECT_EQ(shown(static_cast<double>(1.005f), 1), "1.0");
  EXPECT_EQ(shown(12.25, 1), "12.3");
  EXPECT_EQ(shown(12.26, 1), "12.3");
  EXPECT_EQ(shown(-12.26, 1), "-12.3");
  EXPECT_EQ(shown(-0.01, 1), "0.0");
  EXPECT_EQ(shown(0.01, 1), "0.0");
  EXPECT_EQ(shown(7, 0), "7");
  EXPECT_EQ(shown(8, 0), "8");
}

// Pads to two digits without counting the sign and without grouping, so longer numbers pass
// through whole.
TEST(FormatTwoDigits, Table) {
  const Case<int> cases[] = {{0, "00"}, {5, "05"}, {12, "12"}, {123, "123"}, {-3, "-03"}, {-45, "-45"},
                             {INT_MIN, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.value), c.expected) << c.value;
}

// Shows at most two decimals and drops zeros that carry nothing, including the one before the
// point: 0.5 reads ".5" and 10.10 reads "10.1". A value that rounds to zero gives an empty string,
// so a caller that wants a visible 0 must supply it.
TEST(FormatHashHash, Table) {
  const Case<double> cases[] = {
      {0.5, ".5"}, {0.0, ""},      {-0.0, ""},     {3.0, "3"},   {3.14159, "3.14"}, {2.005, "2.01"},
      {-0.5, "-.5"}, {10.10, "10.1"}, {0.004, ""}, {-0.004, ""}, {0.005, ".01"},    {9.999, "10"},
      {-2.345, "-2.35"}, {100.0, "100"}, {0.25, ".25"}, {1.999, "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(HashHash(c.value), c.expected) << c.value;
  EXPECT_EQ(HashHash(2.005f), "2.01");
  EXPECT_EQ(HashHash(4), "4");
}

// Unlike the grouped form, there is no padding and no separator.
TEST(FormatInt, Plain) {
  EXPECT_EQ(Int(123), "123");
  EXPECT_EQ(Int(-7), "-7");
  EXPECT_EQ(Int(1234567), "1234567");
}

// Digits after the seventh are rounded away, which hides the noise of 0.1f widened to double and
// of 0.1 + 0.2. The exponent form is chosen after rounding: 999999999999999 becomes "1E+15", while
// 123456789012345 stays plain and is filled up with zeros. At the small end, 0.00001 is still
// plain and 0.000001 is not.
TEST(FormatFloat, SevenSignificantDigits) {
  const Case<double> cases[] = {
      {3.5, "3.5"},          {2.0, "2"},             {0.1f, "0.1"},         {-0.0, "0"},
      {1.0 / 3.0, "0.3333333"}, {2.0 / 3.0, "0.6666667"}, {123456789.0, "123456800"}, {-1.25, "-1.25"},
      {0.00001, "0.00001"},  {0.0000123, "0.0000123"}, {0.0000012345, "1.2345E-06"}, {0.000001, "1E-06"},
      {1e15, "1E+15"},       {1.5e15, "1.5E+15"},    {999999999999999.0, "1E+15"}, {123456789012345.0, "123456800000000"},
      {9.9999996, "10"},     {0.1 + 0.2, "0.3"},     {3.14159265f, "3.141593"}, {1e300, "1E+300"},
  };
  for (const auto& c : cases) EXPECT_EQ(Float(c.value), c.expected) << c.value;
  EXPECT_EQ(Float(std::nan("")), "NaN");
  EXPECT_EQ(Float(std::numeric_limits<double>::infinity()), "Infinity");
}

}  // namespace
}  // namespace engine::fmtn
