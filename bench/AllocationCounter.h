#pragma once

// Counts heap allocations of the benchmark binary (global operator new is
// replaced in AllocationCounter.cpp), so a figure can report allocations per
// iteration beside its time.

#include <cstdint>

namespace naval::bench {

uint64_t AllocationCount();

}  // namespace naval::bench
