#pragma once

#include <cstddef>

namespace naval {

// Free heap whose pages the process has already touched. A battle's first spawns grow the heap,
// and each new page costs its first writer a page fault; on a busy machine those faults made the
// first waves' frames the slowest of a process's first battle. Reserving before the first frame
// moves that cost to the scene's start. The memory is freed again at once, below a small block
// kept for the process, so the allocator keeps it for the next allocations instead of returning
// it to the system. Only the C library's own allocator is prepared; elsewhere (AddressSanitizer,
// other allocators) this does nothing.
class HeapReserve {
  public:
    // About `bytes` of touched free heap; once a process, later calls do nothing.
    static void Ensure(std::size_t bytes);
};

}  // namespace naval
