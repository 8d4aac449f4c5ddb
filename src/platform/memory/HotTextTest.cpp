/*
 * Checks line counting and mark checking against tables of edge cases, then runs Warm on whatever
 * marks this binary was linked with. The tables need no marks, so they test the same things in
 * each build.
 */
#include "platform/memory/HotText.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/memory/HugePageText.h"

namespace naval {
namespace {

TEST(HotTextTest, ReadsEveryLineTheRunTouchesOnce) {
    struct Case {
        const char* what;
        std::uintptr_t from, to;
        std::size_t lines;
    };
    // The alignment puts base on a line boundary, so the expected counts follow from the offsets
    // alone: 10 to 200 reads at 0, 64, 128 and 192, four lines.
    alignas(64) static const unsigned char bytes[64 * 6] = {};
    const auto base = reinterpret_cast<std::uintptr_t>(bytes);
    const Case cases[] = {
        {"empty", base, base, 0},
        {"one byte", base, base + 1, 1},
        {"one whole line", base, base + 64, 1},
        {"one byte into the next", base, base + 65, 2},
        {"across a boundary", base + 63, base + 65, 2},
        {"ragged both ends", base + 10, base + 200, 4},
        {"a line's last byte", base + 127, base + 128, 1},
        {"every line", base, base + sizeof bytes, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(HotText::Read(c.from, c.to), c.lines) << c.what;
}

TEST(HotTextTest, TakesOnlyMarksThatAreARunInsideTheCode) {
    struct Case {
        const char* what;
        std::uintptr_t begin, end;
        bool plausible;
    };
    // The code is 9 MiB long, so a run one byte over the 4 MiB limit still fits inside it and only
    // the length check can reject it.
    const std::uintptr_t code = 0x5555'5540'0000, codeEnd = code + (std::uintptr_t{9} << 20);
    const Case cases[] = {
        {"the build marked none", 0, 0, false},
        {"a run inside the code", code + 0x3a000, code + 0xb8000, true},
        {"the whole code, at most the longest run", code, code + HotText::kMostBytes, true},
        {"longer than the longest run", code, code + HotText::kMostBytes + 1, false},
        {"empty", code + 0x1000, code + 0x1000, false},
        {"reversed", code + 0x2000, code + 0x1000, false},
        {"starts before the code", code - 0x40, code + 0x1000, false},
        {"ends past the code", codeEnd - 0x1000, codeEnd + 0x40, false},
        {"ends at the code's end", codeEnd - 0x1000, codeEnd, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HotText::Plausible(c.begin, c.end, code, codeEnd), c.plausible) << c.what;
}

TEST(HotTextTest, WarmsTheMarkedRunOrNothing) {
    // Starting from 1 shows that Range writes both values even when nothing is marked.
    std::uintptr_t begin = 1, end = 1;
    HotText::Range(begin, end);
    std::uintptr_t codeBegin = 0, codeEnd = 0;
    HugePageText::CodeSegment(codeBegin, codeEnd);
    // Either outcome is valid, as it depends on how the binary was linked; an empty range must be
    // exactly 0 to 0, not just two equal addresses.
    if (begin == end) {
        EXPECT_EQ(begin, 0u);
        EXPECT_EQ(HotText::Warm(), 0u);
    } else {
        EXPECT_TRUE(HotText::Plausible(begin, end, codeBegin, codeEnd));
        EXPECT_EQ(HotText::Warm(), HotText::Read(begin, end));
    }
}

}  // namespace
}  // namespace naval
