/*
 * Stores the counts of dead subtrees in a hash table that keeps each entry within four
 * neighbouring slots. Entries are never removed one by one: the table doubles when half full, and
 * at its size limit larger subtrees push out smaller ones, since they save more work.
 */
#include "solver/dead_end_table.h"

#include <algorithm>

namespace Corvane::Pipeway {

namespace {
// A power of two, and doubling keeps it so, which lets the mask stand in for a modulo.
constexpr std::size_t kFirstSlots = std::size_t{1} << 12;

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

std::vector<PositionKey> MakePositionKeys(int count) {
  std::vector<PositionKey> keys(static_cast<std::size_t>(count));
  uint64_t state = 0x7a6e676c65ULL;
  for (PositionKey& key : keys) {
    key.low = SplitMix(state);
    key.high = SplitMix(state);
  }
  return keys;
}

DeadEndTable::DeadEndTable(int maxSlotsLog2)
    : slots_(kFirstSlots), mask_(kFirstSlots - 1), maxSlots_(std::max(kFirstSlots, std::size_t{1} << maxSlotsLog2)) {}

// The pointer leads into the table itself, so use it before the next Keep, which may overwrite or
// move the slot.
const DeadEnd* DeadEndTable::Find(const PositionKey& key) const {
  for (int probe = 0; probe < kProbes; ++probe) {
    const Slot& slot = slots_[SlotOf(key, probe)];
    if (slot.counts.nodes != 0 && slot.key == key) return &slot.counts;
  }
  return nullptr;
}

void DeadEndTable::Keep(const PositionKey& key, const DeadEnd& counts) {
  if (counts.nodes == 0) return;
  // Grows before probing, because growing moves the slots. The first 4096 double once 2048 are
  // used.
  if (used_ * 2 >= slots_.size() && slots_.size() < maxSlots_) Grow();
  Slot* smallest = nullptr;
  for (int probe = 0; probe < kProbes; ++probe) {
    Slot& slot = slots_[SlotOf(key, probe)];
    if (slot.counts.nodes == 0) {
      slot = {key, counts};
      ++used_;
      return;
    }
    if (slot.key == key) return;
    if (smallest == nullptr || slot.counts.nodes < smallest->counts.nodes) smallest = &slot;
  }
  if (smallest->counts.nodes < counts.nodes) *smallest = {key, counts};
}

void DeadEndTable::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.size() * 2, Slot{});
  mask_ = slots_.size() - 1;
  used_ = 0;
  // The wider mask changes slot positions, so entries are put in afresh. They fill a quarter of
  // the new table, so Keep does not call Grow again.
  for (const Slot& slot : old)
    if (slot.counts.nodes != 0) Keep(slot.key, slot.counts);
}

}  // namespace Corvane::Pipeway
