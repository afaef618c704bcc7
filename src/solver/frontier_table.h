// The frontier count's storage: the states after one step in one flat table, and what
// it keeps to walk a final state back to its edges.
//
// A table holds its keys padded to whole 64-bit words side by side, the count per
// state, and an open-addressing index over them; no state allocates on its own. An
// index entry holds the state and the low half of its key's hash, so a probe compares
// keys only when the hashes agree and the index grows without reading a key.
//
// The way back costs about one and a quarter bytes per state and step instead of a
// parent index: new states are appended in the order of the state they came from, so
// per step a bit string with, for each source state in turn, one 1 per state it added
// and then a 0 tells every state's source; the chosen out edges take a byte.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvane::Pipeway {

struct FrontierTable {
  size_t words = 1;  // per key
  std::vector<uint64_t> keys;
  std::vector<uint64_t> count;
  std::vector<uint64_t> index;  // hash low half << 32 | state + 1; 0 empty

  size_t Size() const { return count.size(); }
  // The bytes one state takes at most (its key, count and index share).
  size_t BytesPerState() const { return words * 8 + 8 + 4 * 8; }

  void Clear(size_t expected) {
    keys.clear();
    count.clear();
    keys.reserve(expected * words);
    count.reserve(expected);
    size_t buckets = 64;
    while (buckets < expected * 2) buckets *= 2;
    index.assign(buckets, 0);
  }
  // Frees the memory a finished table holds.
  void Release() {
    std::vector<uint64_t>().swap(keys);
    std::vector<uint64_t>().swap(count);
    std::vector<uint64_t>().swap(index);
  }

  static uint64_t Hash(const uint64_t* key, size_t words) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < words; ++i) {
      h = (h ^ key[i]) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
    return h;
  }

  // Adds n ways to reach the key (capped); true when the key is new.
  bool Add(const uint64_t* key, uint64_t n, uint64_t cap) { return Add(key, n, cap, Hash(key, words)); }
  // The same with the key's hash given.
  bool Add(const uint64_t* key, uint64_t n, uint64_t cap, uint64_t h) {
    const uint64_t tag = h << 32;
    const size_t m = index.size() - 1;
    for (size_t b = static_cast<uint32_t>(h) & m;; b = (b + 1) & m) {
      const uint64_t entry = index[b];
      if (entry == 0) break;
      if ((entry & 0xFFFFFFFF00000000ull) != tag) continue;
      const size_t s = static_cast<uint32_t>(entry) - 1;
      const uint64_t* other = &keys[s * words];
      bool same = true;
      for (size_t w = 0; w < words; ++w) same = same && other[w] == key[w];
      if (same) {
        count[s] = std::min(cap, count[s] + n);
        return false;
      }
    }
    Append(key, n, tag);
    return true;
  }

  // Asks the cache for the index slot a key with this hash is looked up at first.
  void Prefetch(uint64_t h) const { __builtin_prefetch(&index[static_cast<uint32_t>(h) & (index.size() - 1)]); }

  // Appends a key known to be absent.
  void Append(const uint64_t* key, uint64_t n, uint64_t tag) {
    keys.insert(keys.end(), key, key + words);
    count.push_back(n);
    if (count.size() * 2 > index.size()) {
      std::vector<uint64_t> old(index.size() * 2, 0);
      old.swap(index);
      for (uint64_t e : old)
        if (e != 0) Place(e);
    }
    Place(tag | count.size());
  }
  void AppendFrom(const FrontierTable& other, size_t s) {
    const uint64_t* key = &other.keys[s * words];
    Append(key, other.count[s], Hash(key, words) << 32);
  }

 private:
  void Place(uint64_t entry) {
    size_t m = index.size() - 1, b = (entry >> 32) & m;
    while (index[b] != 0) b = (b + 1) & m;
    index[b] = entry;
  }
};

// One step's way back: each new state's source and chosen out edges.
struct StepTrace {
  std::vector<uint64_t> bits;
  size_t length = 0;
  std::vector<uint8_t> masks;

  void Push(bool one) {
    if (length % 64 == 0) bits.push_back(0);
    if (one) bits.back() |= uint64_t{1} << (length % 64);
    ++length;
  }
  // The source of new state t: the number of 0s before its 1.
  size_t SourceOf(size_t t) const {
    size_t ones = 0;
    for (size_t w = 0; w < bits.size(); ++w) {
      const auto here = static_cast<size_t>(std::popcount(bits[w]));
      if (ones + here > t) {
        for (size_t b = 0; b < 64; ++b)
          if ((bits[w] >> b) & 1) {
            if (ones == t) return w * 64 + b - t;
            ++ones;
          }
      }
      ones += here;
    }
    return 0;
  }
};

// The steps of one line of descent: from the root, or from a part of a table split off
// at step `first` (origin: each of its states' index in the parent's table there).
struct Lineage {
  size_t first = 0;
  std::vector<uint32_t> origin;
  std::shared_ptr<Lineage> parent;
  std::vector<StepTrace> steps;  // steps[k] decided node first + k
};

}  // namespace Corvane::Pipeway
