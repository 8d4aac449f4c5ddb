#include "platform/memory/RecycledStorage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/memory/RecycledMap.h"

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
    const std::size_t before = Hit::Kept();
    first.reset();
    EXPECT_EQ(Hit::Kept(), kRecycled ? before + 1 : 0) << "the gone object's block is kept";
    auto second = std::make_unique<Hit>();
    EXPECT_EQ(Hit::Kept(), kRecycled ? before : 0) << "the new object takes a kept block";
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
    const std::size_t stocked = Shot::Kept();
    std::vector<std::unique_ptr<Shot>> shots;
    shots.push_back(std::make_unique<Shot>());
    shots.push_back(std::make_unique<HeavyShot>());
    shots.push_back(std::make_unique<HugeShot>());
    const std::size_t kept = Shot::Kept();
    EXPECT_EQ(kept, kRecycled ? stocked - 2 : 0) << "the two that fit took stocked blocks, the huge one the heap";
    shots[1].reset();  // through the base: the block goes back to the shared list
    EXPECT_EQ(Shot::Kept(), kRecycled ? kept + 1 : 0) << "a derived object's block joins the shared list";
    auto plain = std::make_unique<Shot>();
    EXPECT_EQ(Shot::Kept(), kept) << "a base object takes the derived one's block";
    EXPECT_EQ(plain->power, 1);
    auto* huge = static_cast<HugeShot*>(shots[2].get());
    huge->payload[199] = 'x';  // the whole object is its own, beyond the block size
    EXPECT_EQ(huge->payload[199], 'x');
    shots.clear();
}

// Entries come and go on a stocked map in the order of a table; after each step it holds what a
// plain map holds, in the same order: a node given back and taken again carries nothing over.
TEST(RecycledStorageTest, ARecycledMapHoldsWhatAPlainMapHoldsThroughEveryReuse) {
    using Map = RecycledMap<int, int>;
    StockMapNodes<Map>(3);
    struct Step {
        bool insert;
        int key;
        int value;
    };
    const Step steps[] = {
        {true, 5, 50}, {true, 1, 10}, {false, 5, 0}, {true, 3, 30}, {true, 9, 90}, {false, 1, 0},
        {true, 2, 20}, {true, 5, 55}, {false, 9, 0}, {false, 2, 0}, {true, 7, 70}, {true, 1, 11},
    };
    Map recycled;
    std::map<int, int> plain;
    for (const Step& s : steps) {
        if (s.insert) {
            recycled[s.key] = s.value;
            plain[s.key] = s.value;
        } else {
            recycled.erase(s.key);
            plain.erase(s.key);
        }
        const std::vector<std::pair<int, int>> got(recycled.begin(), recycled.end());
        const std::vector<std::pair<int, int>> want(plain.begin(), plain.end());
        EXPECT_EQ(got, want) << (s.insert ? "after putting " : "after erasing ") << s.key;
    }
}

// Keys in rising order go in at the end; a key below the last or already there takes the plain
// search, and one already there keeps its value: the map ends as try_emplace would leave it.
TEST(RecycledStorageTest, EmplacingRisingKeysLeavesWhatTryEmplaceLeaves) {
    const std::pair<int, int> puts[] = {{1, 10}, {4, 40}, {9, 90}, {9, 91}, {2, 20}, {4, 41}, {12, 120}, {0, 0}};
    RecycledMap<int, int> rising;
    std::map<int, int> plain;
    for (const auto& [key, value] : puts) {
        const auto [at, added] = TryEmplaceRising(rising, key, value);
        const auto [want, wantAdded] = plain.try_emplace(key, value);
        EXPECT_EQ(added, wantAdded) << "putting " << key;
        EXPECT_EQ(at->first, key);
        EXPECT_EQ(at->second, want->second) << "putting " << key;
    }
    using Entries = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Entries(rising.begin(), rising.end()), Entries(plain.begin(), plain.end()));
}

}  // namespace
}  // namespace naval
