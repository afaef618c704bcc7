/*
 * Expands one 64-bit seed through SplitMix into four state words, which NextU64 advances on each
 * call. Value and both Range overloads draw from that one stream, so adding or reordering calls
 * changes every later result for a seed.
 */
#include "engine/random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

uint64_t MixSeed(uint64_t value) { return SplitMix(value); }

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  // SplitMix advances the local seed by reference, so the words differ and cannot all be zero, a
  // state NextU64 would never leave.
  for (auto& s : state_) s = SplitMix(seed);
}

uint64_t Random::SeedFromOs() {
  std::random_device rd;
  uint64_t s = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  return s ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// xoshiro256**
uint64_t Random::NextU64() {
  uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, since INT_MIN to INT_MAX would overflow int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // For span 10, UINT64_MAX % 10 is 5, so only the top six values are redrawn.
  do r = NextU64();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1.
  return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
