/*
 * Draws from the static Random generator and checks that a seed fixes the whole sequence, that
 * ranges keep their bounds and that values are spread as expected. The generator's state is shared
 * by the process, so the fixture reseeds it before each test and no result depends on which tests
 * ran earlier. The spread checks compare counts and means from thousands of draws with tolerances
 * far wider than chance would need.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::Seed(20240611u); }
};

// A mixed run touching every draw kind, so any hidden state outside the seed shows up.
std::vector<double> Draws() {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Range(-1.0f, 1.0f));
    out.push_back(Random::Value());
    const Float3 p = Random::InsideUnitSphere();
    // Weights 1, 10 and 100 fold the point into one number in which swapped axes would show too.
    out.push_back(p.x + p.y * 10 + p.z * 100);
  }
  return out;
}

TEST_F(RandomTest, SameSeedSameSequence) {
  Random::Seed(7);
  const auto first = Draws();
  Random::Seed(7);
  EXPECT_EQ(Draws(), first);
  Random::Seed(8);
  // Without this check, a Seed that ignored its argument and always restarted the same way would
  // pass.
  EXPECT_NE(Draws(), first);
}

TEST_F(RandomTest, IntRangeStaysInBoundsAndReachesBothEnds) {
  struct Case {
    int min, maxExclusive;
  };
  // {5, 5} is empty and {5, 2} is reversed; both must return min. {INT_MAX - 2, INT_MAX} has just
  // two possible values.
  const Case cases[] = {{0, 10}, {-5, 5}, {3, 4}, {-1, 0}, {5, 5}, {5, 2}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.maxExclusive));
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.maxExclusive);
      if (c.maxExclusive <= c.min) {
        ASSERT_EQ(v, c.min);
      } else {
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.maxExclusive);
      }
      seen.insert(v);
    }
    // Widened first, because INT_MAX - INT_MIN is 4294967295 and overflows int.
    const long long span = static_cast<long long>(c.maxExclusive) - c.min;
    if (span > 0 && span <= 10) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(span));  // every value, including maxExclusive - 1
    }
    if (span > 1000000) {
      EXPECT_GT(seen.size(), 1990u);  // wide spans are not collapsed onto a few values
    }
  }
}

TEST_F(RandomTest, FloatRangeStaysInBounds) {
  struct Case {
    float min, maxInclusive;
  };
  // Near 1e6 floats are 0.0625 apart, so rounding could push a result past the end. {5, 1} is
  // reversed and must still give values from 1 to 5, unlike the int overload.
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {3.0f, 3.0f}, {5.0f, 1.0f}, {1e6f, 1e6f + 1.0f}, {-1e30f, 1e30f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.maxInclusive));
    const float lo = std::fmin(c.min, c.maxInclusive), hi = std::fmax(c.min, c.maxInclusive);
    for (int i = 0; i < 2000; ++i) {
      const float v = Random::Range(c.min, c.maxInclusive);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST_F(RandomTest, ValueCoversTheUnitInterval) {
  float lo = 1, hi = 0;
  double sum = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::fmin(lo, v);
    hi = std::fmax(hi, v);
    sum += v;
  }
  // About 20 of the 20000 draws are expected in each of these outer thousandths.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_NEAR(sum / n, 0.5, 0.02);
}

TEST_F(RandomTest, PickReachesEveryElement) {
  const std::vector<std::string> items = {"a", "b", "c", "d"};
  std::set<std::string> seen;
  for (int i = 0; i < 400; ++i) seen.insert(Random::Pick(items));
  EXPECT_EQ(seen.size(), items.size());
  const std::vector<int> one = {42};
  EXPECT_EQ(Random::Pick(one), 42);
}

TEST_F(RandomTest, PickOnEmptyListLogsInsteadOfCrashing) {
  LogCapture capture;
  const std::vector<int> none;
  EXPECT_EQ(Random::Pick(none), 0);
  EXPECT_TRUE(capture.Contains("empty", LogLevel::Error));
  // With a count of 0 no index is valid, so callers must check for emptiness before using the
  // result.
  EXPECT_EQ(Random::Index(0), 0u);
}

TEST_F(RandomTest, SpherePointsFillTheBall) {
  double sx = 0, sy = 0, sz = 0, maxLen = 0;
  int outerShell = 0;
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    const Float3 p = Random::InsideUnitSphere();
    const double len = std::sqrt(double{p.x} * p.x + double{p.y} * p.y + double{p.z} * p.z);
    ASSERT_LE(len, 1.0 + 1e-6);
    maxLen = std::fmax(maxLen, len);
    // Drawing the radius itself uniformly would put only 20% of points out here, well outside the
    // tolerance below.
    if (len > 0.8) ++outerShell;
    sx += p.x;
    sy += p.y;
    sz += p.z;
  }
  // Centred on the origin, and uniform over volume: about 1 - 0.8^3 = 49% of points lie beyond radius 0.8.
  EXPECT_NEAR(sx / n, 0.0, 0.05);
  EXPECT_NEAR(sy / n, 0.0, 0.05);
  EXPECT_NEAR(sz / n, 0.0, 0.05);
  EXPECT_NEAR(static_cast<double>(outerShell) / n, 0.488, 0.04);
  EXPECT_GT(maxLen, 0.99);
}

}  // namespace
}  // namespace engine
