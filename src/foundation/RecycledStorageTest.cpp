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

}  // namespace
}  // namespace naval
