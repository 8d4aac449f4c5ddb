#include "battle/common/StateHasher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace naval {
namespace {

class ValueTap final : public StateHashTap {
  public:
    void Scope(std::string_view) override {}
    void Label(std::string_view) override {}
    void BeginPart(std::string_view) override {}
    void EndPart() override {}
    void Value(uint64_t v) override { values.push_back(v); }
    void Text(std::string_view) override {}
    std::vector<uint64_t> values;
};

// A run and a whole list give the hash one Add per value gives, with each type widened the
// same way (a negative 32-bit value by its sign, not as 32 bits), and with a tap the list
// still reports every value.
TEST(StateHasherTest, RunsAndListsMixWhatSingleAddsMix) {
    const std::vector<int32_t> ints = {0, 1, -1, 255, 256, INT32_MIN, INT32_MAX};
    const std::vector<int64_t> longs = {0, -2, int64_t{1} << 40, INT64_MIN};
    const std::vector<uint32_t> unsigneds = {0, 7, UINT32_MAX};
    const std::vector<bool> flags = {true, false, true};
    const std::vector<FInt> fixeds = {FInt::Zero, FInt(3), FInt(-5), FInt(1) / FInt(3)};

    StateHasher single;
    for (const int32_t v : ints) single.Add(v);
    for (const int64_t v : longs) single.Add(v);
    for (const uint32_t v : unsigneds) single.Add(v);
    for (const bool v : flags) single.Add(v);
    for (const FInt v : fixeds) single.Add(v);

    StateHasher run;
    {
        StateHasher::Run r(run);
        for (const int32_t v : ints) r.Add(v);
        for (const int64_t v : longs) r.Add(v);
        for (const uint32_t v : unsigneds) r.Add(v);
        for (const bool v : flags) r.Add(v);
        for (const FInt v : fixeds) r.Add(v);
    }
    EXPECT_EQ(run.Value(), single.Value());

    ValueTap tap;
    StateHasher untapped, tapped(&tap);
    for (StateHasher* h : {&untapped, &tapped}) {
        h->AddAll(ints);
        h->AddAll(longs);
        h->AddAll(unsigneds);
        h->AddAll(flags);
        h->AddAll(fixeds);
    }
    EXPECT_EQ(untapped.Value(), single.Value());
    EXPECT_EQ(tapped.Value(), single.Value());
    ASSERT_EQ(tap.values.size(),
              ints.size() + longs.size() + unsigneds.size() + flags.size() + fixeds.size());
    EXPECT_EQ(tap.values.front(), 0u);
    EXPECT_EQ(tap.values[2], UINT64_MAX);  // -1 widened
    EXPECT_EQ(tap.values.back(), static_cast<uint64_t>((FInt(1) / FInt(3)).RawValue()));
}

}  // namespace
}  // namespace naval
