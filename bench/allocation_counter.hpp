// Counts the heap allocations of this program, so that a benchmark can report them.
#pragma once

#include <cstdint>

namespace kestrava::bench {

// Allocations through operator new since the program started.
std::uint64_t allocationsSoFar();

} // namespace kestrava::bench
