// A robot's shopping (TryBuyEquipment) with the three-level build [5019]
// (5019 = 5011 + 5012, 5011 = 5001 + 5008, 5012 = 5002 + 5006): the common AI
// tick that walks the build and finds nothing it can pay, and the tick that
// buys the whole item; beside them the store's part deduction of the same item
// alone (GetEquipPrice). Each reports its heap allocations per call.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "battle/economy/RoleShopping.h"
#include "battle/economy/testing/EconomyWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

struct Shoppers {
    Shoppers() { setenv("NAVAL_SOURCE_DIR", NAVAL_SOURCE_DIR, 0); }
    testing::LogCapture quiet;
    testing::EconomyWorld eco{{16}, {}, 2};
    WarRole* robot = Robot();

    WarRole* Robot() {
        WarRole* r = eco.Hero(eco.room.TeamMemberInfoList1()[1].PlayerId, 1001);
        r->IsAI = true;
        return r;
    }
    // The start items, the gold and the build afresh.
    void Reset(int32_t coin) {
        testing::EconomyWorld::Strip(*robot, coin);
        robot->ItemManager->AddItem(5001);
        robot->ItemManager->AddItem(5006);
        robot->recommendLogic->SetRecommend({5019});
        eco.Shop().Find(5019)->ShopInventory = -1;
    }
};

void BM_TryBuyEquipmentNothingAffordable(benchmark::State& state) {
    Shoppers s;
    s.Reset(200);
    TryBuyEquipment(*s.robot);  // warm
    uint64_t allocations = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        benchmark::DoNotOptimize(TryBuyEquipment(*s.robot));
        allocations += bench::AllocationCount() - before;
        ++calls;
    }
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_TryBuyEquipmentNothingAffordable);

void BM_TryBuyEquipmentBuysTheItem(benchmark::State& state) {
    Shoppers s;
    uint64_t allocations = 0;
    int64_t calls = 0;
    int64_t bought = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Reset(5000);
        state.ResumeTiming();
        const uint64_t before = bench::AllocationCount();
        bought += TryBuyEquipment(*s.robot);
        allocations += bench::AllocationCount() - before;
        ++calls;
    }
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
    state.counters["bought_per_call"] = static_cast<double>(bought) / static_cast<double>(calls);
}
BENCHMARK(BM_TryBuyEquipmentBuysTheItem);

// Baseline: the store's price of the same item for the same bag, without the walk.
void BM_GetEquipPriceOfTheBuild(benchmark::State& state) {
    Shoppers s;
    s.Reset(200);
    uint64_t allocations = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        benchmark::DoNotOptimize(s.eco.Shop().GetEquipPrice(5019, *s.robot));
        allocations += bench::AllocationCount() - before;
        ++calls;
    }
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_GetEquipPriceOfTheBuild);

}  // namespace
}  // namespace naval
