#include "battle/common/StateHasher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace naval {
namespace {

// A run mixes what one Add per value mixes, each type widened to the 64 bits written out here:
// a negative 32-bit value by its sign (not as 32 bits), a flag as 0 or 1, a fixed-point number
// as its raw value.
TEST(StateHasherTest, RunsMixWhatSingleAddsMix) {
    const std::vector<int32_t> ints = {0, 1, -1, 255, 256, INT32_MIN, INT32_MAX};
    const std::vector<int64_t> longs = {0, -2, int64_t{1} << 40, INT64_MIN};
    const std::vector<uint32_t> unsigneds = {0, 7, UINT32_MAX};
    const std::vector<bool> flags = {true, false, true};
    const std::vector<FInt> fixeds = {FInt::Zero, FInt(3), FInt(-5), FInt(1) / FInt(3)};

    uint64_t expected = StateHasher::Seed;
    for (const int32_t v : ints) expected = StateHasher::Mix(expected, static_cast<uint64_t>(int64_t{v}));
    for (const int64_t v : longs) expected = StateHasher::Mix(expected, static_cast<uint64_t>(v));
    for (const uint32_t v : unsigneds) expected = StateHasher::Mix(expected, uint64_t{v});
    for (const bool v : flags) expected = StateHasher::Mix(expected, v ? 1 : 0);
    for (const FInt v : fixeds) expected = StateHasher::Mix(expected, static_cast<uint64_t>(v.RawValue()));

    StateHasher single;
    for (const int32_t v : ints) single.Add(v);
    for (const int64_t v : longs) single.Add(v);
    for (const uint32_t v : unsigneds) single.Add(v);
    for (const bool v : flags) single.Add(v);
    for (const FInt v : fixeds) single.Add(v);
    EXPECT_EQ(single.Value(), expected);

    StateHasher run;
    {
        StateHasher::Run r(run);
        for (const int32_t v : ints) r.Add(v);
        for (const int64_t v : longs) r.Add(v);
        for (const uint32_t v : unsigneds) r.Add(v);
        for (const bool v : flags) r.Add(v);
        for (const FInt v : fixeds) r.Add(v);
    }
    EXPECT_EQ(run.Value(), expected);
}

}  // namespace
}  // namespace naval
