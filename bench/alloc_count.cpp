// A counting replacement of the global operator new: one relaxed atomic add per
// allocation, cheap enough to leave on for every benchmark.
#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made while other files' static objects are being
// constructed are counted too.
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  // Counted before the attempt, so a request that ends in bad_alloc is included.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like failure here; asking for one byte avoids
  // that.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t alignment = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment: 40 bytes at alignment 32 become 64. Size 0
  // stays 0, so the next line asks for one whole alignment unit instead.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace bench {
// A running total that is never reset: subtract a reading taken before the measured loop from one
// taken after.
std::uint64_t AllocationsSoFar() { return allocations.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// free takes back memory from both malloc and aligned_alloc, so every form of delete can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
