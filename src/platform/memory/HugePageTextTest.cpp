/*
 * Checks the span arithmetic with a table, then moves a data block and finally the test program's
 * own code, comparing bytes before and after. A kernel may refuse huge pages, so the tests of real
 * moves accept either 0 or the full length as moved, but never a part, and demand unchanged
 * contents in both cases.
 */
#include "platform/memory/HugePageText.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/memory/HugePageHeap.h"

namespace naval {
namespace {

constexpr std::uintptr_t kHuge = HugePageHeap::kHugePage;

TEST(HugePageTextTest, SpansOnlyTheWholeHugePagesInsideTheSegment) {
    struct Case {
        const char* what;
        std::uintptr_t from, to;
        std::uintptr_t begin, end;
    };
    const std::uintptr_t base = 0x5555'5540'0000;  // on a huge page boundary
    // In the second case the end is 0xaa0361 past base, which rounds down to five huge pages,
    // while the start rounds up to one, leaving four. The case just short of a page covers nearly
    // 4 MiB and still holds no whole huge page, since both ends round to the same boundary.
    const Case cases[] = {
        {"aligned both ends", base, base + 4 * kHuge, base, base + 4 * kHuge},
        {"ragged both ends", base + 0xa3000, base + 0xa3000 + 0x9fd361, base + kHuge, base + 5 * kHuge},
        {"ragged start", base + 0x1000, base + 3 * kHuge, base + kHuge, base + 3 * kHuge},
        {"ragged end", base, base + 2 * kHuge + 0x1000, base, base + 2 * kHuge},
        {"one page exactly", base + kHuge, base + 2 * kHuge, base + kHuge, base + 2 * kHuge},
        {"straddles one boundary", base + kHuge - 0x1000, base + kHuge + 0x1000, 0, 0},
        {"inside one page", base + 0x1000, base + kHuge - 0x1000, 0, 0},
        {"just short of a page", base + 0x1000, base + 2 * kHuge - 0x1000, 0, 0},
        {"empty", base, base, 0, 0},
    };
    for (const Case& c : cases) {
        // Nonzero starting values prove that the empty cases really write zeros.
        std::uintptr_t begin = 1, end = 1;
        HugePageText::HugeSpan(c.from, c.to, begin, end);
        EXPECT_EQ(begin, c.begin) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

// Kept out of line so that calls run real instructions from the code segment, before and after it
// is moved. n must be at least 1: from 0 the loop would never end.
int __attribute__((noinline)) Collatz(int n) {
    int steps = 0;
    while (n != 1) {
        n = n % 2 == 0 ? n / 2 : 3 * n + 1;
        ++steps;
    }
    return steps;
}

// The permissions /proc/self/maps gives the mapping that holds `at`; empty where none does.
std::string Permissions(std::uintptr_t at) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long from = 0, to = 0;
        char perms[8] = {};
        // The end of a mapping is exclusive, so an address equal to it belongs to the next one.
        // The width of 7 leaves room for the terminator in perms.
        if (std::sscanf(line.c_str(), "%llx-%llx %7s", &from, &to, perms) == 3 && from <= at && at < to)
            return perms;
    }
    return "";
}

// A read-only block of two huge pages, filled with a pattern, moved: the same bytes at the same
// addresses, still read-only where it was moved; where the kernel refused, untouched.
TEST(HugePageTextTest, AMovedBlockKeepsItsBytesAddressesAndProtection) {
    const std::size_t length = 2 * kHuge;
    // One huge page more than needed guarantees an aligned run of the full length somewhere in the
    // room.
    void* room = mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(room, MAP_FAILED);
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(room) + kHuge - 1) & ~(kHuge - 1);
    auto* bytes = reinterpret_cast<uint32_t*>(begin);
    // The multiplier is odd, so no two words of the block are equal and a page landing in the
    // wrong place would show.
    for (std::size_t i = 0; i < length / sizeof(uint32_t); ++i) bytes[i] = static_cast<uint32_t>(i * 2654435761u);
    ASSERT_EQ(mprotect(bytes, length, PROT_READ), 0);

    const std::size_t moved = HugePageText::Move(begin, begin + length, PROT_READ);
    EXPECT_TRUE(moved == 0 || moved == length) << moved;
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < length / sizeof(uint32_t); ++i)
        wrong += bytes[i] != static_cast<uint32_t>(i * 2654435761u) ? 1 : 0;
    EXPECT_EQ(wrong, 0u);
    // Move fills its copy through a writable mapping, so this also shows that write permission was
    // dropped. The first and last bytes are both looked up because the block may lie in more than
    // one mapping.
    EXPECT_EQ(Permissions(begin), "r--p");
    EXPECT_EQ(Permissions(begin + length - 1), "r--p");
    // munmap works on addresses, so it frees the whole room even where the move has put another
    // mapping inside it.
    munmap(room, length + kHuge);
}

TEST(HugePageTextTest, RefusesWhatIsNotWholeHugePages) {
    // Nothing needs to be mapped here, since Move returns on bad alignment or an empty range
    // before it touches the memory.
    const std::uintptr_t base = 0x5555'5540'0000;
    EXPECT_EQ(HugePageText::Move(base + 0x1000, base + kHuge, PROT_READ), 0u);
    EXPECT_EQ(HugePageText::Move(base, base + kHuge + 0x1000, PROT_READ), 0u);
    EXPECT_EQ(HugePageText::Move(base, base, PROT_READ), 0u);
}

// Whether or not this kernel gives huge pages, the code reads and runs as it did: every byte of the
// segment the same at the same address.
TEST(HugePageTextTest, TheMovedCodeIsTheSameCodeAtTheSameAddresses) {
    std::uintptr_t begin = 0, end = 0;
    HugePageText::CodeSegment(begin, end);
    ASSERT_LT(begin, end);
    // The bytes are saved before Remap, because afterwards the original pages may be gone and
    // there would be nothing to compare with.
    const std::vector<unsigned char> before(reinterpret_cast<const unsigned char*>(begin),
                                            reinterpret_cast<const unsigned char*>(end));
    const int steps = Collatz(27);
    const std::size_t moved = HugePageText::Remap();
    std::uintptr_t spanBegin = 0, spanEnd = 0;
    // Computed from the same segment that Remap uses, so a successful move must match its length
    // exactly.
    HugePageText::HugeSpan(begin, end, spanBegin, spanEnd);
    EXPECT_TRUE(moved == 0 || moved == spanEnd - spanBegin) << moved;
    // The comparison covers the whole segment, including the ragged ends that stay where they
    // were.
    EXPECT_EQ(std::memcmp(before.data(), reinterpret_cast<const void*>(begin), before.size()), 0);
    EXPECT_EQ(Collatz(27), steps);
}

}  // namespace
}  // namespace naval
