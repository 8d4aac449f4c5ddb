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
    // Makes the heap grow now (by the allocator's top pad): one block just larger than its free
    // top, taken and given back; the room stays with the heap, untouched.
    void (*growHeap)();

    static const HugePageSystem& Real();
};

// Backs the main heap with transparent huge pages, so that a thread that wakes for a short burst of
// work every frame (an online battle's step) does not refill the TLB from 4 KiB pages each time.
// Early, before most of the heap is touched, the heap is made to grow in large steps with big
// blocks inside it, grown by one such step at once and marked for huge pages, so that the pages
// of what comes after (a battle's load) are huge from their first touch. (Collapsing pages already
// touched cost a client 30-80 ms at a battle's start: not done.) Where the kernel has no such
// pages, or refuses, nothing changes. Addresses change nowhere: only how the kernel maps them.
class HugePageHeap {
  public:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // How far the heap grows past what it needs when it grows (room for a battle), and the block
    // size above which blocks would otherwise get mappings of their own (4 KiB pages).
    static constexpr int kGrowth = 64 << 20;
    static constexpr int kOwnMappingAbove = 32 << 20;

    explicit HugePageHeap(const HugePageSystem& system = HugePageSystem::Real());

    // Whether the kernel gives huge pages to a mapping that asks for them.
    bool Available() const { return available_; }
    // Sets the allocator to grow in large steps and keep big blocks in the heap, grows the heap by
    // one step and marks it. Once, early; false (and nothing changed) where huge pages are not
    // available; a later call marks again.
    bool Prepare();
    // Marks what the heap grew by since the last call; when it did not grow, one comparison.
    void Follow();
    // Bytes of the heap marked at the last call.
    std::size_t Marked() const { return marked_; }

    // The process's own backing, for the client and the tools that run its battles.
    static HugePageHeap& Process();

  private:
    bool Mark();

    const HugePageSystem& system_;
    bool available_ = false;
    bool prepared_ = false;
    bool failed_ = false;
    std::uintptr_t markedBreak_ = 0;
    std::size_t marked_ = 0;
};

}  // namespace naval
