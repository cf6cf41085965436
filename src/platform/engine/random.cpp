#include "platform/engine/random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

std::uint32_t Random::Next() { return static_cast<std::uint32_t>(Engine()()); }

std::size_t Random::Index(std::size_t count) {
  if (count <= 1) return 0;
  // Rejection keeps every index equally likely: draws at or above the last whole multiple of count are retried.
  if (count <= 0xFFFFFFFFull) {
    const auto n = static_cast<std::uint64_t>(count);
    const std::uint64_t limit = (std::uint64_t{1} << 32) / n * n;
    std::uint64_t draw;
    do draw = Next();
    while (draw >= limit);
    return static_cast<std::size_t>(draw % n);
  }
  const auto n = static_cast<std::uint64_t>(count);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  std::uint64_t draw;
  do draw = (std::uint64_t{Next()} << 32) | Next();
  while (draw >= limit);
  return static_cast<std::size_t>(draw % n);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::size_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Index(span)));
}

float Random::Value() {
  // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
  return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
  const float r = min + (maxInclusive - min) * Value();
  // Rounding in the multiply can step just past a bound.
  return std::clamp(r, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

Float3 Random::InsideUnitSphere() {
  for (;;) {
    const Float3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace engine
