#pragma once
// Counters and money from play are computed wide and then held at the ends of the int range, never wrapped:
// a save edited to INT_MAX or a run of absurd length must not turn a balance or a count negative.
#include <climits>
#include <cmath>
#include <cstdint>

namespace engine {

// `v` held inside the int range.
constexpr int SaturateInt(std::int64_t v) {
  return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

// a + b, held inside the int range.
constexpr int SaturatingAdd(int a, int b) { return SaturateInt(static_cast<std::int64_t>(a) + b); }

// a * b, held inside the int range.
constexpr int SaturatingMul(int a, int b) { return SaturateInt(static_cast<std::int64_t>(a) * b); }

// `v` truncated towards zero and held inside the int range; NaN counts as 0.
inline int SaturateInt(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

// The largest int not above `v`, held inside the int range; NaN counts as 0.
inline int SaturateFloor(double v) { return SaturateInt(std::floor(v)); }

}  // namespace engine
