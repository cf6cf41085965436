#pragma once
// The game's one seedable random source (main thread). Draws are mapped from raw 32-bit values by hand,
// not through <random> distributions, so one seed gives the same sequence on every standard library.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/engine/log.h"

namespace engine {

// Plain 3-component vector; kept an aggregate so a shared math type can replace it.
struct Float3 {
  float x, y, z;
};

class Random {
 public:
  // Restarts the sequence; the same seed always yields the same draws. Unseeded, it starts from the device.
  static void Seed(std::uint32_t seed);

  // Integer in [min, maxExclusive); returns min when maxExclusive <= min.
  static int Range(int min, int maxExclusive);
  // Float in [min, maxInclusive] (either order of bounds works).
  static float Range(float min, float maxInclusive);
  // Float in [0, 1], both ends included.
  static float Value();
  // Index in [0, count); 0 when count is 0.
  static std::size_t Index(std::size_t count);
  // Point inside or on the unit sphere, uniform over its volume.
  static Float3 InsideUnitSphere();

  // One element chosen uniformly. Precondition: items is non-empty. An empty list is logged as an error and,
  // for default-constructible T, answered with a shared value-initialised T instead of crashing.
  template <class T>
  static const T& Pick(const std::vector<T>& items) {
    if (items.empty()) {
      Log::Error("Random::Pick called with an empty list");
      if constexpr (std::is_default_constructible_v<T>) {
        static const T fallback{};
        return fallback;
      }
    }
    return items[Index(items.size())];
  }

 private:
  static std::uint32_t Next();
};

}  // namespace engine
