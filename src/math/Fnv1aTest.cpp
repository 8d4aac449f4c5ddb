#include "math/Fnv1a.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace naval {
namespace {

// The folded form is the textbook FNV-1a for every value length, from any state: values whose
// highest set byte sits at each position, with zero bytes inside, negative ones (all bytes
// set), and a sweep of pseudo-random values of every length and every run of zero bytes.
TEST(Fnv1aTest, FoldedMixEqualsTheBytewiseMix) {
    std::vector<uint64_t> values = {0,
                                    1,
                                    0xFF,
                                    0x100,
                                    0xFF00,
                                    0x10001,
                                    0x8000000000000000ULL,
                                    0x0100000000000000ULL,
                                    0x00FF000000000000ULL,
                                    0x0000010000000000ULL,
                                    UINT64_MAX,
                                    static_cast<uint64_t>(int64_t{-2}),
                                    static_cast<uint64_t>(int64_t{-4294967296}),
                                    uint64_t{100} << 32,  // whole fixed-point numbers
                                    0x0000000100000005ULL,
                                    0x0100000000000001ULL};
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 4000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        values.push_back(x >> (8 * (i % 8)));  // every length of value
        values.push_back(x << (8 * (i % 8)));  // every run of low zero bytes
        values.push_back(x & 0xFF00FF0000FF00FFULL);
    }
    for (const uint64_t start : {fnv1a::Offset, uint64_t{0}, uint64_t{0xFF}, x}) {
        uint64_t fast = start, slow = start;
        for (const uint64_t v : values) {
            EXPECT_EQ(fnv1a::Mix(start, v), fnv1a::MixBytewise(start, v)) << std::hex << v;
            fast = fnv1a::Mix(fast, v);
            slow = fnv1a::MixBytewise(slow, v);
        }
        EXPECT_EQ(fast, slow);
    }
    static_assert(fnv1a::Mix(fnv1a::Offset, 0x1234) == fnv1a::MixBytewise(fnv1a::Offset, 0x1234));
}

}  // namespace
}  // namespace naval
