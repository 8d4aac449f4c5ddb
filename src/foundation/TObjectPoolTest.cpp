/*
 * Follows items through a pool as they are made, handed out, parked and destroyed, using callbacks
 * that record each request. The fixture owns the items, so the pool's destroy callback just notes
 * a serial and pointers stay valid for the checks afterwards.
 */
#include "foundation/TObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

struct Item {
    int serial;
};

// Makes numbered items and records what it is asked to do.
class TObjectPoolTest : public ::testing::Test {
  protected:
    TObjectPool<Item*>::Creat creat = [this](const std::vector<std::any>& p) {
        lastParam = p.empty() ? -1 : std::any_cast<int>(p[0]);
        // The serial is the number of items made before this one, so it tells the order of
        // creation, starting at 0.
        items.push_back(std::make_unique<Item>(Item{static_cast<int>(items.size())}));
        return items.back().get();
    };
    TObjectPool<Item*>::Destroy destroy = [this](Item* i) { destroyed.push_back(i->serial); };

    testing::LogCapture log;
    std::vector<std::unique_ptr<Item>> items;
    std::vector<int> destroyed;
    int lastParam = 0;
};

TEST_F(TObjectPoolTest, InitialCountIsClampedToZeroThroughHundred) {
    struct Case {
        int count;
        std::size_t made;
    };
    for (Case c : {Case{150, 100}, Case{-5, 0}, Case{3, 3}}) {
        // Serials and the size check count from zero again; the previous round's pool is already
        // gone, so nobody holds the freed items.
        items.clear();
        TObjectPool<Item*> pool(c.count, creat, destroy);
        EXPECT_EQ(items.size(), c.made) << c.count;
        EXPECT_EQ(pool.Parked().size(), c.made) << c.count;
    }
}

TEST_F(TObjectPoolTest, HandsOutOldestFirstAndCreatesOnDemandWithTheParameters) {
    TObjectPool<Item*> pool(2, creat, destroy, {std::any(42)});
    EXPECT_EQ(pool.OnActiveScenode()->serial, 0);
    EXPECT_EQ(pool.OnActiveScenode()->serial, 1);
    // Filling the pool has already set this to 42, so it is cleared to show that creation on
    // demand passes the parameters too.
    lastParam = 0;
    Item* fresh = pool.OnActiveScenode();
    EXPECT_EQ(fresh->serial, 2);
    EXPECT_EQ(lastParam, 42);
    EXPECT_EQ(pool.GetActiveObjectCount(), 3);
}

TEST_F(TObjectPoolTest, ParkingTwiceKeepsOneEntryAndDestroyingTakesTheRightOne) {
    TObjectPool<Item*> pool(3, creat, destroy);
    Item* a = pool.OnActiveScenode();
    EXPECT_TRUE(pool.InActiveScenode(a));
    // The item is no longer among the active ones and is found among the parked ones, so nothing
    // is added, yet the answer is still true.
    EXPECT_TRUE(pool.InActiveScenode(a));
    EXPECT_EQ(pool.Parked().size(), 3u);
    EXPECT_FALSE(pool.InActiveScenode(nullptr));
    EXPECT_FALSE(pool.DeleOneScenode(nullptr));

    // Parked now: 1, 2, 0. Destroying 2 (not the oldest) removes 2.
    EXPECT_TRUE(pool.DeleOneScenode(items[2].get()));
    EXPECT_EQ(destroyed, (std::vector<int>{2}));
    ASSERT_EQ(pool.Parked().size(), 2u);
    EXPECT_EQ(pool.Parked()[0]->serial, 1);
    EXPECT_EQ(pool.Parked()[1]->serial, 0);
}

TEST_F(TObjectPoolTest, ReleaseDestroysParkedThenHandedOutAndThePoolWorksAgain) {
    TObjectPool<Item*> pool(2, creat, destroy);
    pool.OnActiveScenode();  // 0 out, 1 parked
    pool.Release();
    EXPECT_EQ(destroyed, (std::vector<int>{1, 0}));
    EXPECT_TRUE(pool.Parked().empty());
    EXPECT_EQ(pool.GetActiveObjectCount(), 0);
    // Release emptied both lists, so a third item is made, with serial 2 after 0 and 1.
    EXPECT_EQ(pool.OnActiveScenode()->serial, 2);
    pool.InActiveGameAllObjects();
    EXPECT_EQ(pool.Parked().size(), 1u);
}

TEST_F(TObjectPoolTest, PoolWithoutCreateCallbackReportsAndRefuses) {
    TObjectPool<Item*> pool(5, nullptr, destroy);
    EXPECT_TRUE(log.Has(LogType::Error, "TObjectPool 对象池,委托为空"));
    EXPECT_FALSE(pool.IsValid());
    EXPECT_EQ(pool.OnActiveScenode(), nullptr);
    // A real item, so that the refusal comes from the missing create callback and not from the
    // null check.
    Item i{9};
    EXPECT_FALSE(pool.InActiveScenode(&i));
    pool.Release();
    EXPECT_TRUE(destroyed.empty());
}

}  // namespace
}  // namespace naval
