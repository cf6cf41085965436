#pragma once
// Shared by the simple ad loaders: the wait before loading again after failed loads, and their reward.
#include <algorithm>

namespace game {

// 2, 4, 8, 16, 32, then 64 s for every later failure (`failures` counts the one just reported).
inline double AdRetryDelay(int failures) { return static_cast<double>(1 << std::clamp(failures, 0, 6)); }

// Cash paid for a rewarded ad watched to the end through one of the simple loaders.
constexpr int kSimpleAdReward = 50;

}  // namespace game
