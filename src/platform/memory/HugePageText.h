#pragma once

#include <cstddef>
#include <cstdint>

namespace naval {

// Moves the program's own code onto transparent huge pages, for the paced battle benchmark to tell
// whether a thread that sleeps between frames pays for its code's TLB misses as it wakes (its code
// on 4 KiB pages, the TLB refilled by other work meanwhile). The part of the code segment that
// spans whole 2 MiB pages is copied to anonymous memory marked for huge pages and moved over the
// original in one mremap: the same bytes at the same addresses, so nothing that holds a code
// address notices. The ends of the segment stay on small pages.
class HugePageText {
  public:
    // The program's own executable segment [begin, end); begin == end where it cannot be found.
    static void CodeSegment(std::uintptr_t& begin, std::uintptr_t& end);

    // [begin, end) of the whole 2 MiB pages inside the code segment [segmentBegin, segmentEnd);
    // begin == end where the segment spans none.
    static void HugeSpan(std::uintptr_t segmentBegin, std::uintptr_t segmentEnd, std::uintptr_t& begin,
                         std::uintptr_t& end);

    // Moves [begin, end), whole huge pages of a private mapping, onto a copy marked for huge pages,
    // left with `protection`. Bytes moved; 0 where the kernel refused (then nothing changed).
    static std::size_t Move(std::uintptr_t begin, std::uintptr_t end, int protection);

    // Once, early, before threads start. Bytes moved onto huge pages' mappings (0 where the kernel
    // has no huge pages, refused, or the segment spans no whole huge page; then nothing changed).
    static std::size_t Remap();
};

}  // namespace naval
