/*
 * Tests the pool's hand-out order, reuse and forgetting with a provider that counts what it makes.
 * The items live in a vector owned by the test, so their addresses stay valid after the pool lets
 * go of them. Ids follow creation order from 0, which tells a new item from a reused one.
 */
#include "platform/di/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace naval {
namespace {

struct Item {
    int id;
    bool finished = false;
};

class CountingProvider : public InstanceProvider<Item> {
  public:
    explicit CountingProvider(std::vector<std::unique_ptr<Item>>& store, int limit = 100)
        : store_(store), limit_(limit) {}
    Item* GetInstance() override {
        if (static_cast<int>(store_.size()) >= limit_) return nullptr;
        // The id is the size before the push, so the first item gets 0. Each item has its own
        // allocation and stays put when the vector grows.
        store_.push_back(std::make_unique<Item>(Item{static_cast<int>(store_.size())}));
        return store_.back().get();
    }

  private:
    std::vector<std::unique_ptr<Item>>& store_;
    int limit_;
};

class PoolTest : public ::testing::Test {
  protected:
    // Declared before the pool, whose provider keeps a reference to it.
    std::vector<std::unique_ptr<Item>> made;
    Pool<Item> pool{std::make_unique<CountingProvider>(made)};
};

TEST_F(PoolTest, GrowsByOneAndKeepsTheInUseListInHandOutOrder) {
    Item* a = pool.GetInstance();
    Item* b = pool.GetInstance();
    Item* c = pool.GetInstance();
    EXPECT_EQ(made.size(), 3u);
    EXPECT_EQ(pool.instancesInUse(), (std::vector<Item*>{a, b, c}));

    EXPECT_TRUE(pool.ReturnInstance(b));
    EXPECT_EQ(pool.instancesInUse(), (std::vector<Item*>{a, c}));
    EXPECT_EQ(pool.available(), 1u);
    EXPECT_FALSE(pool.ReturnInstance(b)) << "an idle instance is not returned twice";
    Item stranger{99};
    EXPECT_FALSE(pool.ReturnInstance(&stranger));
    EXPECT_EQ(pool.available(), 1u);

    EXPECT_EQ(pool.GetInstance(), b) << "an idle instance is reused before a new one is made";
    EXPECT_EQ(made.size(), 3u);
    // A reused item joins at the end and does not get its old middle place back.
    EXPECT_EQ(pool.instancesInUse(), (std::vector<Item*>{a, c, b}));
    EXPECT_EQ(pool.instanceCount(), 3u);

    pool.Clean();
    EXPECT_TRUE(pool.instancesInUse().empty());
    EXPECT_EQ(pool.instanceCount(), 0u);
    // Ids 0 to 2 are taken, so 3 can only be a fourth item.
    EXPECT_EQ(pool.GetInstance()->id, 3) << "after Clean the pool makes new instances";
}

TEST_F(PoolTest, AWalkByPositionSkipsTheInstanceThatMovesIntoAReturnedPlace) {
    std::vector<Item*> items;
    for (int i = 0; i < 4; ++i) items.push_back(pool.GetInstance());
    items[1]->finished = true;  // returns itself when stepped
    std::vector<int> stepped;
    const auto& inUse = pool.instancesInUse();
    // The size is read on each step because the list shrinks. Returning item 1 at i = 1 leaves 0,
    // 2, 3, so i = 2 reaches item 3.
    for (std::size_t i = 0; i < inUse.size(); ++i) {
        Item* it = inUse[i];
        stepped.push_back(it->id);
        if (it->finished) pool.ReturnInstance(it);
    }
    EXPECT_EQ(stepped, (std::vector<int>{0, 1, 3}))
        << "item 2 moved into place 1 and waits for the next walk";
    EXPECT_EQ(pool.instancesInUse(), (std::vector<Item*>{items[0], items[2], items[3]}));
}

TEST_F(PoolTest, AForgottenInstanceIsNeverHandedOutAgain) {
    Item* a = pool.GetInstance();
    Item* b = pool.GetInstance();
    pool.ReturnInstance(a);
    EXPECT_TRUE(pool.Forget(a)) << "an idle instance";
    EXPECT_TRUE(pool.Forget(b)) << "an instance in use";
    EXPECT_FALSE(pool.Forget(b));
    EXPECT_EQ(pool.instanceCount(), 0u);
    Item* c = pool.GetInstance();
    // The store still holds the first two items, so a new one cannot share their addresses.
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST(PoolLimitTest, AProviderThatMakesNothingLeavesThePoolUnchanged) {
    std::vector<std::unique_ptr<Item>> made;
    Pool<Item> pool(std::make_unique<CountingProvider>(made, 1));
    EXPECT_NE(pool.GetInstance(), nullptr);
    // The limit of 1 is used up, and the null is not added to the in-use list.
    EXPECT_EQ(pool.GetInstance(), nullptr);
    EXPECT_EQ(pool.instancesInUse().size(), 1u);
    Pool<Item> none(nullptr);
    EXPECT_EQ(none.GetInstance(), nullptr);
    EXPECT_TRUE(none.instancesInUse().empty());
}

}  // namespace
}  // namespace naval
