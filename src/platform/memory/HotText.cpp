/*
 * Reads the code between two linker marks so that it is in the caches before it runs. Warm takes
 * the run from Range, which checks the marks once with Plausible and keeps the answer for the life
 * of the process, and passes it to Read. Rejected marks become the range 0 to 0, for which Read
 * returns 0 without touching memory.
 */
#include "platform/memory/HotText.h"

#include <utility>

#include "platform/memory/HugePageText.h"

// Defined by the release link's script; null in builds linked without it.
extern "C" {
extern const char naval_hot_text_begin[] __attribute__((weak));
extern const char naval_hot_text_end[] __attribute__((weak));
}

namespace naval {

namespace {
constexpr std::uintptr_t kLine = 64;
}  // namespace

bool HotText::Plausible(std::uintptr_t begin, std::uintptr_t end, std::uintptr_t codeBegin,
                        std::uintptr_t codeEnd) {
    // The order check comes before the subtraction, which would wrap around for reversed marks.
    return begin != 0 && begin < end && end - begin <= kMostBytes && codeBegin <= begin && end <= codeEnd;
}

void HotText::Range(std::uintptr_t& begin, std::uintptr_t& end) {
    static const std::pair<std::uintptr_t, std::uintptr_t> marked = [] {
        const auto b = reinterpret_cast<std::uintptr_t>(naval_hot_text_begin);
        const auto e = reinterpret_cast<std::uintptr_t>(naval_hot_text_end);
        std::uintptr_t codeBegin = 0, codeEnd = 0;
        HugePageText::CodeSegment(codeBegin, codeEnd);
        return Plausible(b, e, codeBegin, codeEnd) ? std::pair{b, e}
                                                   : std::pair<std::uintptr_t, std::uintptr_t>{};
    }();
    begin = marked.first;
    end = marked.second;
}

std::size_t HotText::Read(std::uintptr_t begin, std::uintptr_t end) {
    // Starting at begin rounded down to its line catches the last line too: 63 to 65 reads at 0
    // and 64, where steps from 63 would stop after one.
    std::size_t lines = 0;
    // Volatile reads: nothing uses the bytes, and each must still be read.
    for (std::uintptr_t at = begin & ~(kLine - 1); at < end; at += kLine, ++lines)
        static_cast<void>(*reinterpret_cast<const volatile unsigned char*>(at));
    return lines;
}

std::size_t HotText::Warm() {
    std::uintptr_t begin = 0, end = 0;
    Range(begin, end);
    return Read(begin, end);
}

}  // namespace naval
