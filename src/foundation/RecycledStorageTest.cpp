#include "foundation/RecycledStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace naval {
namespace {

struct Hit final : RecycledStorage<Hit> {
    int damage = 7;
    std::vector<int> marks;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycled = false;
#else
constexpr bool kRecycled = true;
#endif

TEST(RecycledStorageTest, AnObjectGetsAGoneOnesBlockAndStartsFresh) {
    auto first = std::make_unique<Hit>();
    first->damage = 99;
    first->marks = {1, 2, 3};
    const void* block = first.get();
    first.reset();
    auto second = std::make_unique<Hit>();
    if (kRecycled) {
        EXPECT_EQ(static_cast<const void*>(second.get()), block);
    }
    EXPECT_EQ(second->damage, 7) << "constructed as new, whatever the block held";
    EXPECT_TRUE(second->marks.empty());
}

// A family of kinds on one list of 64-byte blocks, and one too large for it.
struct Shot : RecycledStorage<Shot, 64> {
    virtual ~Shot() = default;
    int power = 1;
};
struct HeavyShot final : Shot {
    int extra[4] = {1, 2, 3, 4};
};
struct HugeShot final : Shot {
    char payload[200] = {};
};

TEST(RecycledStorageTest, KindsUpToTheBlockSizeShareOneStockedList) {
    Shot::Stock(3);
    std::vector<std::unique_ptr<Shot>> shots;
    shots.push_back(std::make_unique<Shot>());
    shots.push_back(std::make_unique<HeavyShot>());
    shots.push_back(std::make_unique<HugeShot>());
    const void* heavyBlock = shots[1].get();
    shots[1].reset();  // through the base: the block goes back to the shared list
    auto plain = std::make_unique<Shot>();
    if (kRecycled) {
        EXPECT_EQ(static_cast<const void*>(plain.get()), heavyBlock)
            << "a base object takes a derived one's block";
    }
    EXPECT_EQ(plain->power, 1);
    auto* huge = static_cast<HugeShot*>(shots[2].get());
    huge->payload[199] = 'x';  // the whole object is its own, beyond the block size
    EXPECT_EQ(huge->payload[199], 'x');
    shots.clear();
}

}  // namespace
}  // namespace naval
