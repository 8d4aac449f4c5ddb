// The wild-monster areas, drop boxes and table effects of one logic frame
// beside 10 heroes: the four camps of the sample sea map ticked on their
// tenth steps (their groups spawned), 20 live drop boxes with the heroes'
// trigger pass over them, and 300 running timed effects expired by the effect
// manager; with the heap allocations of a steady frame. Boxes and effects that
// end are made again between frames, outside the figure. The baseline beside
// it is the 10 heroes stepping alone.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "AllocationCounter.h"
#include "battle/common/Global.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/objects/monsters/WildMonsterAreaMgr.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/TriggerManager.h"
#include "battle/view/effects/EffectMgr.h"
#include "foundation/Constant.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr int kHeroes = 10;
constexpr size_t kBoxes = 20;
constexpr size_t kEffects = 300;

struct CampBattle {
    testing::LogCapture quiet;
    std::unique_ptr<testing::RoleWorld> world;
    bool objects;

    explicit CampBattle(bool withObjects) : objects(withObjects) {
        setenv("NAVAL_SOURCE_DIR", NAVAL_SOURCE_DIR, 0);
        world = std::make_unique<testing::RoleWorld>();
        Global::InstallCombatClock();
        Constant::WarlevelId = 1;
        for (int i = 0; i < kHeroes; ++i)
            world->Create(1001 + i % 5, i % 2 == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam,
                          WarRoleType::Hero, {FInt(20 + 8 * i), FInt(30)}, 100 + i);
        if (!objects) return;
        IBattleEffects::Install(&EffectMgr::GetInstance());
        for (int area = 1; area <= 4; ++area)
            WildMonsterAreaMgr::GetInstance().AddWildMonsterArea(1, area, WarRoleOwn::Neutral);
        Global::CombatTime = 30'000;
        WildMonsterAreaMgr::GetInstance().Logic();
        Refill();
    }
    ~CampBattle() {
        WildMonsterAreaMgr::Clear();
        DropBoxManager::Clear();
        EffectMgr::GetInstance().Release();
        IBattleEffects::Install(nullptr);
        world.reset();
        Global::CombatTime = 0;
    }

    void Refill() {
        if (!objects) return;
        DropBoxManager& boxes = DropBoxManager::Instance();
        for (size_t i = boxes.LiveBoxes().size(); i < kBoxes; ++i)
            boxes.ShowBox({FInt(static_cast<int>(i) * 5), FInt(32)}, UnitMainType::Hero, UnitMainType::None);
        EffectMgr& effects = EffectMgr::GetInstance();
        for (size_t i = effects.TimedEffects().size(); i < kEffects; ++i)
            effects.CreatEffect(Vector3{static_cast<float>(i), 0.0f, 0.0f}, Quaternion::identity(),
                                i % 2 == 0 ? 3002 : 3003, 1.0f, 1.0f, 1.0f);
    }

    void Step() {
        world->Step();
        if (!objects) return;
        if (BattleSession::Current().StepCount % static_cast<uint32_t>(Global::stepOver) == 0) {
            WildMonsterAreaMgr::GetInstance().Logic();
            TriggerManager::GetInstance()->Logic();
        }
        IBattleEffects::Current().Logic();
        DropBoxManager::Instance().LogicUpdate();
    }
};

// range(0): 1 the objects beside the heroes; 0 the heroes alone.
void BM_CampsBoxesEffects10Heroes(benchmark::State& state) {
    CampBattle battle(state.range(0) != 0);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.Refill();
        state.ResumeTiming();
        const uint64_t before = bench::AllocationCount();
        battle.Step();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (DropBoxManager* boxes = DropBoxManager::CurrentInstance())
        state.counters["boxes"] = static_cast<double>(boxes->LiveBoxes().size());
    state.counters["effects"] = static_cast<double>(EffectMgr::GetInstance().TimedEffects().size());
}
BENCHMARK(BM_CampsBoxesEffects10Heroes)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
