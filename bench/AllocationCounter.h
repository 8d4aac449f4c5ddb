#pragma once

// Counts heap allocations of the benchmark binary (global operator new is
// replaced in AllocationCounter.cpp), so a figure can report allocations per
// iteration beside its time.
//
// With NAVAL_BENCH_ALLOC_SITES set (to the number of call stacks to list,
// default 30), the allocations made while a SiteWindow is open are also
// recorded with their call stacks, and the most frequent stacks are printed
// to stderr when the binary exits: where a figure's allocations come from.

#include <cstdint>

namespace naval::bench {

uint64_t AllocationCount();

// Records the call stack of every allocation while it lives (only when the
// environment asks for sites; otherwise it costs a flag test).
class SiteWindow {
  public:
    SiteWindow();
    ~SiteWindow();
    SiteWindow(const SiteWindow&) = delete;
    SiteWindow& operator=(const SiteWindow&) = delete;

    // Forgets the stacks recorded since the window opened (a frame the figure leaves out).
    void Drop();

  private:
    uint64_t mark_;
};

}  // namespace naval::bench
