// One logic step of battle units: the action state machine, the movement and
// the attribute module's step, for 60 units of the sample game (heroes under
// joystick input, soldiers, towers), per unit-frame and with the heap
// allocations of a steady frame. Then a full attribute refresh of all layers,
// beside a refresh of the item layer only.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeModule.h"
#include "math/MathUtility.h"

namespace naval {
namespace {

constexpr int kUnits = 60;

struct Battle {
    testing::UnitWorld world{7};
    std::vector<testing::FakeUnitRole*> heroes;

    Battle() {
        for (int i = 0; i < kUnits; ++i) {
            const Vector2d at{FInt(i % 10) * FInt(4), FInt(i / 10) * FInt(4)};
            const WarRoleOwn own = i % 2 == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam;
            if (i % 6 == 0) {
                heroes.push_back(&world.AddRole(1001 + (i / 6) % 5, own, WarRoleType::Hero, at));
            } else if (i % 6 == 5) {
                world.AddRole(100, own, WarRoleType::Soldier, at);
            } else {
                world.AddRole(200 + i % 3, own, WarRoleType::Soldier, at);
            }
        }
    }

    void Frame(int frame) {
        // Heroes sail in a slow circle: a new joystick force every frame, released now and then.
        for (size_t h = 0; h < heroes.size(); ++h) {
            const int deg = (frame * 3 + static_cast<int>(h) * 40) % 360;
            const bool held = (frame / 45 + static_cast<int>(h)) % 4 != 0;
            const Vector2d dir = held ? Vector2d(MathUtility::GetCosValue(deg), MathUtility::GetSinValue(deg))
                                      : Vector2d::zero();
            heroes[h]->unit->InputMove(dir, held);
        }
        world.Step();
        for (auto& r : world.roles) r->attrib->LogicUpdate();
    }
};

void BM_UnitStep60(benchmark::State& state) {
    Battle battle;
    int frame = 0;
    for (int i = 0; i < 300; ++i) battle.Frame(frame++);  // past the start-up actions
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        battle.Frame(frame++);
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.SetItemsProcessed(frames * kUnits);
    state.counters["ns_per_unit_frame"] = benchmark::Counter(
        static_cast<double>(frames * kUnits), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_UnitStep60);

void BM_AttributeRefresh(benchmark::State& state) {
    testing::UnitWorld world{7};
    testing::FakeUnitRole& hero = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    const auto scope = static_cast<AttribRefreshType>(state.range(0));
    uint64_t allocations = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        hero.attrib->Refresh(scope);
        allocations += bench::AllocationCount() - before;
        ++n;
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(n);
    state.SetLabel(scope == AttribRefreshType::All ? "all layers" : "item layer");
}
BENCHMARK(BM_AttributeRefresh)
    ->Arg(static_cast<int>(AttribRefreshType::All))
    ->Arg(static_cast<int>(AttribRefreshType::Item));

}  // namespace
}  // namespace naval
