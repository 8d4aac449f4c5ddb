#pragma once

// Writes 64 MB, twice the last-level cache, so that what runs next reads its data from memory: what
// a client that sleeps between frames finds when it wakes.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace naval::bench {

inline void EvictCaches() {
    static std::vector<uint64_t> junk(size_t{64} << 17);
    for (size_t i = 0; i < junk.size(); i += 8) junk[i] += i;
    benchmark::DoNotOptimize(junk.data());
}

}  // namespace naval::bench
