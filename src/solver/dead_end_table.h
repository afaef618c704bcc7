// Positions of the path search whose whole subtree was searched and held no solution,
// with that subtree's nodes and guesses. The search's next step depends only on its
// position (which cells are taken, where each unfinished line's head is, which lines
// crossed the bridge, which crossings are taken), and positions recur often: two
// orders of the same cells bring a line to the same head, most of all on the hexagon,
// whose cells meet in threes. A recurring dead position adds its counts at once
// instead of being searched again, so the search counts exactly what it counted
// before with a fraction of the work.
//
// A position is keyed by 128 random bits per fact, xor-ed together (Zobrist keys), so
// two positions share a key with a chance far below one in 10^20 over any search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Corvane::Pipeway {

struct PositionKey {
  uint64_t low = 0;
  uint64_t high = 0;

  void Toggle(const PositionKey& fact) {
    low ^= fact.low;
    high ^= fact.high;
  }
  bool operator==(const PositionKey& other) const { return low == other.low && high == other.high; }
};

// Random keys for `count` facts, the same for every search (a fixed seed).
std::vector<PositionKey> MakePositionKeys(int count);

struct DeadEnd {
  uint64_t nodes = 0;
  uint64_t guesses = 0;
};

class DeadEndTable {
 public:
  // At most 2^maxSlotsLog2 entries of 32 bytes; the table starts small and doubles.
  // The default (4 MB) stays in the processor's cache: a larger table keeps more dead
  // ends, but its look-ups wait on memory for longer than the searches they save.
  explicit DeadEndTable(int maxSlotsLog2 = 17);

  const DeadEnd* Find(const PositionKey& key) const;
  // Starts loading the slots Find will read for `key`.
  void Prefetch(const PositionKey& key) const { __builtin_prefetch(&slots_[SlotOf(key, 0)]); }
  // Keeps an entry; once the table is full a new entry replaces the smallest subtree
  // of the few slots it may take.
  void Keep(const PositionKey& key, const DeadEnd& counts);

 private:
  struct Slot {
    PositionKey key;
    DeadEnd counts;  // nodes 0: an empty slot
  };
  static constexpr int kProbes = 4;

  std::size_t SlotOf(const PositionKey& key, int probe) const { return (key.low + static_cast<std::size_t>(probe)) & mask_; }
  void Grow();

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
  std::size_t maxSlots_ = 0;
};

}  // namespace Corvane::Pipeway
