#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace naval {

// The calls the heap's huge-page backing makes; tests give their own.
struct HugePageSystem {
    // The kernel's transparent huge page mode line ("always [madvise] never"); empty where there is none.
    std::string (*thpMode)();
    // The main heap's mapping [begin, end); begin == end where it cannot be found.
    void (*heapExtent)(std::uintptr_t& begin, std::uintptr_t& end);
    // The heap's end as the allocator last moved it (cheap: no system call).
    std::uintptr_t (*heapBreak)();
    // madvise: 0, or -1 with errno.
    int (*advise)(std::uintptr_t at, std::size_t length, int advice);
    // mallopt: 1 when the allocator took the setting.
    int (*tune)(int param, int value);

    static const HugePageSystem& Real();
};

// Backs the main heap with transparent huge pages, so that a thread that wakes for a short burst of
// work every frame (an online battle's step) does not refill the TLB from 4 KiB pages each time.
// Early, the allocator is set to keep big blocks in the heap and to grow it in large steps; once a
// battle's data is in place the heap is marked for huge pages, and every growth after it. The
// kernel's own collapsing thread then moves what is marked onto huge pages in the background.
// Neither touching the heap's pages huge from the start nor collapsing them on the client's thread
// paid: on a machine that hands its free memory back to a host, each new huge page cost the thread
// that asked for it about 5 ms (30-80 ms at a battle's start, about 110 ms over a client's run).
// Where the kernel has no such pages, or refuses, nothing changes. Addresses change nowhere: only
// how the kernel maps them.
class HugePageHeap {
  public:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // How far the heap grows past what it needs when it grows, and the block size above which
    // blocks would otherwise get mappings of their own, outside what is marked.
    static constexpr int kGrowth = 16 << 20;
    static constexpr int kOwnMappingAbove = 32 << 20;

    explicit HugePageHeap(const HugePageSystem& system = HugePageSystem::Real());

    // Whether the kernel gives huge pages to a mapping that asks for them.
    bool Available() const { return available_; }
    // Sets the allocator to grow in large steps and keep big blocks in the heap. Once, early; false
    // (and nothing changed) where huge pages are not available.
    bool Prepare();
    // Marks the heap as it is; false where huge pages are not available or the kernel refused.
    bool Mark();
    // Once marked: marks what the heap grew by since the last call; when it did not grow, one
    // comparison.
    void Follow();
    // Bytes of the heap marked at the last call; 0 before the first.
    std::size_t Marked() const { return marked_; }

    // The process's own backing, for the client and the tools that run its battles.
    static HugePageHeap& Process();

  private:
    const HugePageSystem& system_;
    bool available_ = false;
    bool prepared_ = false;
    bool failed_ = false;
    std::uintptr_t markedBreak_ = 0;
    std::size_t marked_ = 0;
};

}  // namespace naval
