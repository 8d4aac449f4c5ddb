#pragma once

#include <cstddef>
#include <cstdint>

namespace naval {

// The code a profile-guided build found hot. The compiler puts it in its hot sections, and the
// release link gathers those into one run between two marks (cmake/hot-text.ld). A thread that
// sleeps between frames wakes to caches and a TLB that other work refilled meanwhile, and its frame
// then fetches the code a line at a time, each fetch waiting on memory. Reading the run in address
// order first brings it back at the memory's streaming rate, for less than those misses cost.
class HotText {
  public:
    // The longest run taken for hot code: reading more would cost a frame more than it saves.
    static constexpr std::size_t kMostBytes = std::size_t{4} << 20;

    // Whether marks [begin, end) are a run of hot code: in order, not longer than kMostBytes and
    // inside the program's code [codeBegin, codeEnd). Marks a build did not make are both null.
    static bool Plausible(std::uintptr_t begin, std::uintptr_t end, std::uintptr_t codeBegin,
                          std::uintptr_t codeEnd);

    // [begin, end) of the marked code; begin == end where the build marked none (or the marks
    // are not plausible).
    static void Range(std::uintptr_t& begin, std::uintptr_t& end);

    // Reads one byte of every cache line that [begin, end) touches; the lines read.
    static std::size_t Read(std::uintptr_t begin, std::uintptr_t end);

    // Reads the marked code back into the caches; the lines read (0 where none is marked).
    static std::size_t Warm();
};

}  // namespace naval
