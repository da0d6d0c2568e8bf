// What the benchmarks' process holds on the heap, counted at every allocation made through
// new and delete, so that a benchmark can say how many bytes a structure needs at its largest.
#pragma once

#include <cstddef>

namespace veldorin::bench {

// Bytes held now, as the allocator takes them from the heap (its rounding and size word included).
std::size_t heapInUse();
// The most held at once since the last call.
std::size_t heapPeakSinceReset();
void resetHeapPeak();

}  // namespace veldorin::bench
