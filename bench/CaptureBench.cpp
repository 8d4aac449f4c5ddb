// One logic step of the capture points on the sample level (war level 1: two
// progress points with a buff aura and a gold income, two tower points with
// their towers and vision eyes) with ten heroes: the step while five of them
// stand in the progress points (contested on one, a lone camp on the other),
// and beside it, as the baseline, the same step with nobody inside. Each
// reports its heap allocations per step after warm-up.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "battle/common/Global.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/capture/OccupyPoint_CD.h"
#include "battle/roles/testing/RoleWorld.h"
#include "foundation/Constant.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

struct CaptureField {
    explicit CaptureField(bool inside) {
        Constant::WarlevelId = 1;
        OccupyPointMgr::GetInstance().Init(nullptr);
        std::vector<OccupyPoint_CD*> progress;
        for (const auto& [index, point] : OccupyPointMgr::GetInstance().Points())
            if (auto* p = dynamic_cast<OccupyPoint_CD*>(point.get())) progress.push_back(p);
        for (int i = 0; i < 10; ++i) {
            const WarRoleOwn own = i % 2 == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam;
            WarRole* hero = world.Create(1001, own, WarRoleType::Hero, {FInt(10 + 3 * i), FInt(10)});
            // Heroes 0..3 contest the first point, hero 4 holds the second alone.
            if (inside && hero != nullptr && i < 5) progress[i < 4 ? 0 : 1]->RoleEnter(hero->RoleObject());
        }
        // Past the towers' time: they stand, with their eyes.
        for (int i = 0; i < 300; ++i) Step();
    }
    ~CaptureField() {
        OccupyPointMgr::Clear();
        Global::SetCombatTime(0);
    }
    void Step() {
        Global::SetCombatTime(++step);
        OccupyPointMgr::GetInstance().Logic();
    }
    testing::LogCapture quiet;
    testing::RoleWorld world;
    uint32_t step = 0;
};

void RunSteps(benchmark::State& state, bool inside) {
    setenv("NAVAL_SOURCE_DIR", NAVAL_SOURCE_DIR, 0);
    CaptureField field(inside);
    uint64_t allocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        field.Step();
        allocations += bench::AllocationCount() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}

void BM_CaptureStepWithHeroesInside(benchmark::State& state) {
    RunSteps(state, true);
}
BENCHMARK(BM_CaptureStepWithHeroesInside);

// Baseline: the same points and heroes, nobody inside.
void BM_CaptureStepNobodyInside(benchmark::State& state) {
    RunSteps(state, false);
}
BENCHMARK(BM_CaptureStepNobodyInside);

}  // namespace
}  // namespace naval
