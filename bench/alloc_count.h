// Counts heap allocations made through operator new in the benchmark program, so a
// benchmark can report how many its measured loop made.
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t AllocationsSoFar();

}  // namespace bench
