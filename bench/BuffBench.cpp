// The buff manager's step for 60 units with 8 buffs each, without and with
// real-time items (an aura search re-applied at every step), with the heap
// allocations of a steady frame; AddBuff against a table of 2,000
// definitions, beside the table's linear lookup as the baseline.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/Global.h"

namespace naval {
namespace {

constexpr int kUnits = 60;

TAction::Buff& Row(TAction::BuffTable& table, int32_t id, TAction::BuffType type, int32_t processNum = 1,
                   int32_t interval = 0) {
    auto b = std::make_unique<TAction::Buff>();
    b->ID = id;
    b->Duration = -1;
    b->ProcessNum = processNum;
    b->ProcessIntervalTime = interval;
    auto e = std::make_unique<TAction::BuffDetailData>();
    // Must come before a caller touches the detail's data: the callers cast that data, unchecked,
    // to the class belonging to the type passed here.
    e->BuffType(type);
    b->data.push_back(std::move(e));
    table.BuffList.push_back(std::move(b));
    // The Buff lives on the heap, so this reference stays valid when BuffList grows and moves its
    // pointers.
    return *table.BuffList.back();
}

// Gives eight rows with ids 9800 to 9807 in both modes; only the last differs. BM_BuffStep60x8
// adds exactly this id range, so the ids must stay contiguous and the count must match its factor
// of 8.
std::unique_ptr<TAction::BuffTable> EightBuffs(bool realTime) {
    auto t = std::make_unique<TAction::BuffTable>();
    Row(*t, 9800, TAction::BuffType::StopMove);
    auto& attrib = Row(*t, 9801, TAction::BuffType::ChangeAttrib);
    auto& a = static_cast<TAction::BuffChangeAttrib&>(*attrib.data.back()->data);
    a.attribID = 6;
    a.attribValue = 10;
    Row(*t, 9802, TAction::BuffType::Invincible);
    // A count of 1000000 at an interval of 500 is meant to outlast the run, so that the periodic
    // work remains part of a steady frame.
    auto& periodic = Row(*t, 9803, TAction::BuffType::ChangeAttrib, 1000000, 500);
    auto& p = static_cast<TAction::BuffChangeAttrib&>(*periodic.data.back()->data);
    p.attribID = 17;
    p.attaribPercent = 5;
    // Carries a trigger condition, so the step also covers an item that waits for an event; the
    // frame loop itself deals no hits.
    auto& waiting = Row(*t, 9804, TAction::BuffType::Dizzy);
    auto trigger = std::make_unique<TAction::BuffTrigger>();
    trigger->type = TAction::BuffTriggerMainCondition::TriggerOnHit;
    waiting.triggerData.push_back(std::move(trigger));
    auto& immune = Row(*t, 9805, TAction::BuffType::Immune);
    static_cast<TAction::BuffImmune&>(*immune.data.back()->data).typeInfo = R"({"Control":1})";
    Row(*t, 9806, TAction::BuffType::BanSkill);
    if (realTime) {
        auto& search = Row(*t, 9807, TAction::BuffType::SearchTarget);
        auto& s = static_cast<TAction::BuffSearchTarget&>(*search.data.back()->data);
        s.rangeInfo = R"({"RangeMode":1,"Radiu":600})";
        s.targetInfo = R"({"Camp":2,"Type":3,"Max":2})";
    } else {
        Row(*t, 9807, TAction::BuffType::FocusFire);
    }
    return t;
}

void BM_BuffStep60x8(benchmark::State& state) {
    const bool realTime = state.range(0) != 0;
    testing::UnitWorld world{7};
    const auto table = EightBuffs(realTime);
    // The manager is a singleton that outlives this function, and it gets a raw pointer to a table
    // owned here.
    BuffManager::Instance().UseTable(table.get());
    std::vector<int32_t> red, blue;
    for (int i = 0; i < kUnits; ++i) {
        const WarRoleOwn own = i % 2 == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam;
        // Lays the units out on a grid of 10 by 6, spaced 4 apart, with the teams alternating.
        // Unit 37 gets role id 201, stands at (28, 12) and is blue.
        auto& r = world.AddRole(200 + i % 3, own, WarRoleType::Soldier,
                                {FInt(i % 10) * FInt(4), FInt(i / 10) * FInt(4)});
        (own == WarRoleOwn::RedTeam ? red : blue).push_back(r.index);
    }
    // Each team sees all 30 units of the other, which gives the aura search its candidates.
    world.services.seen[WarRoleOwn::RedTeam] = blue;
    world.services.seen[WarRoleOwn::BlueTeam] = red;
    for (auto& r : world.roles)
        for (int32_t id = 9800; id < 9808; ++id) r->unit->Buff->AddBuff(id);
    uint32_t step = 0;
    const auto frame = [&] {
        // Combat time moves on before the step. The counter is shared with the warm-up, so the
        // first measured frame runs at time 61.
        Global::SetCombatTime(++step);
        BuffManager::Instance().FixedUpdate(Global::detalTime);
    };
    for (int i = 0; i < 60; ++i) frame();  // past the first applications
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        frame();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.SetItemsProcessed(frames * kUnits * 8);
    // As a rate this is items per second; inverted, it becomes seconds per item. 1000 frames are
    // 480000 item steps, and 0.012 s for them gives 2.5e-8, which the console shows as 25n.
    state.counters["ns_per_item_step"] = benchmark::Counter(
        static_cast<double>(frames * kUnits * 8), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Items first, then the table pointer, both while the local table is still alive; otherwise
    // the manager would be left pointing at freed rows.
    BuffManager::Instance().Clear();
    BuffManager::Instance().UseTable(nullptr);
}
BENCHMARK(BM_BuffStep60x8)->Arg(0)->Arg(1)->ArgName("realtime");

std::unique_ptr<TAction::BuffTable> ManyBuffs() {
    auto t = std::make_unique<TAction::BuffTable>();
    for (int32_t i = 0; i < 2000; ++i) {
        auto& b = Row(*t, 100000 + i, TAction::BuffType::ChangeAttrib);
        b.Duration = 1000;
        auto& a = static_cast<TAction::BuffChangeAttrib&>(*b.data.back()->data);
        a.attribID = 6;
        // Values cycle from 1 to 7, so row 10 gets 1 + 3 = 4.
        a.attribValue = 1 + i % 7;
    }
    return t;
}

// A new item and its removal: the lookup, the item, its attribute set and both lists.
void BM_AddBuff2000(benchmark::State& state) {
    testing::UnitWorld world{7};
    const auto table = ManyBuffs();
    BuffManager::Instance().UseTable(table.get());
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {});
    BuffModule& buffs = *r.unit->Buff;
    int32_t i = 0;
    uint64_t allocations = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const int32_t id = 100000 + (i * 769) % 2000;  // spread over the table
        ++i;
        const uint64_t before = bench::AllocationCount();
        buffs.AddBuff(id);
        buffs.RemoveBuff(id);
        allocations += bench::AllocationCount() - before;
        ++n;
        // Runs inside the timed loop, so its cost is spread over 512 add and remove pairs, but
        // outside the two counter reads, so its allocations don't show in allocs_per_add.
        if (n % 512 == 0) BuffManager::Instance().FixedUpdate(Global::detalTime);  // frees removed items
    }
    state.counters["allocs_per_add"] = static_cast<double>(allocations) / static_cast<double>(n);
    BuffManager::Instance().Clear();
    BuffManager::Instance().UseTable(nullptr);
}
BENCHMARK(BM_AddBuff2000);

// The lookup alone: the manager's index against the table's walk in list order (the baseline).
void BM_BuffLookup2000(benchmark::State& state) {
    const bool indexed = state.range(0) != 0;
    const auto table = ManyBuffs();
    // Done in both modes, so that the setup is the same and only the lookup call differs.
    BuffManager::Instance().UseTable(table.get());
    int32_t i = 0;
    for (auto _ : state) {
        const int32_t id = 100000 + (i * 769) % 2000;
        ++i;
        const TAction::Buff* b = indexed ? BuffManager::Instance().GetBuffInfo(id) : table->GetBuff(id);
        benchmark::DoNotOptimize(b);
    }
    // No items were added here, so detaching the table is enough and no Clear is needed.
    BuffManager::Instance().UseTable(nullptr);
}
BENCHMARK(BM_BuffLookup2000)->Arg(0)->Arg(1)->ArgName("indexed");

}  // namespace
}  // namespace naval
