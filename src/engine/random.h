// Seedable random source with the engine's two draws: whole numbers in a half-open
// range and a float in [0, 1]. The algorithm is our own (no std distributions), so a
// seed gives the same numbers on every platform and standard library.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A well-spread whole number made from another (one step of SplitMix64): seeds made of
// small numbers (a day, an index) become unrelated streams.
uint64_t MixSeed(uint64_t value);

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EED);
  void Seed(uint64_t seed);
  static uint64_t SeedFromOs();

  // Uniform whole number in [minInclusive, maxExclusive); returns minInclusive when the
  // range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1], both ends included.
  float Value();

  uint64_t NextU64();

 private:
  uint64_t state_[4];
};

// Reorders items by one fresh Value() drawn per element, in element order; equal keys
// keep their order (a stable sort). This is the shuffle the game's rules rely on.
template <class T>
void ShuffleByValue(std::vector<T>& items, Random& random);

}  // namespace engine

#include "engine/random_impl.h"
