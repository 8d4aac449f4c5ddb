// The unit AI in the local battle of war level 1 (ten heroes, eight of them
// robots, and the lanes' soldiers), with stand-in trees that do a soldier's
// and a robot's per-tick work (target search and choice, range and sight
// tests, the strength and guard tests, a move order): one logic frame with the
// agents (the phase frames: every frame ticks the agents whose phase it is),
// the heap allocations of a steady frame, and one agent tick alone (the
// tree's execution and the fire-target hand-off), beside the unit's own
// fire-target search as its baseline.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/BattleSession.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/PlayerAI.h"
#include "battle/roles/ai/SoldierAI.h"
#include "battle/roles/ai/TreviqSystem.h"
#include "battle/roles/ai/UnitAI.h"
#include "platform/bt/BehaviorTree.h"

namespace naval {
namespace {

// A soldier's tick: keep shooting, or look for a new target and aim, chase or go back to the lane.
class SoldierWork final : public bt::Node {
  public:
    bt::Status Tick(bt::Agent& agent) override {
        auto& ai = static_cast<UnitAI&>(agent);
        if (!ranges_) {
            ai.SetFindTargetRange(FInt(1500));
            ai.SetChaseRange(FInt(2000));
            ranges_ = true;
        }
        if (ai.IsTargetCanFired() && ai.IsTargetInMaxAttackRange()) {
            ai.SetFixedRotation(true);
            ai.AimTarget();
            return bt::Status::Running;
        }
        ai.FindNewTarget();
        if (ai.IsTargetCanFired() && ai.IsTargetInMaxAttackRange()) {
            ai.SetFixedRotation(true);
            ai.AimTarget();
        } else if (ai.IsTargetCanFired() && ai.IsTargetInChaseRange()) {
            ai.SetFixedRotation(false);
            ai.ChaseTarget();
        } else {
            ai.SetFixedRotation(false);
            ai.Idle();
        }
        return bt::Status::Running;
    }
    void Abort(bt::Agent&) override { ranges_ = false; }
    void AppendState(std::vector<int64_t>& out) const override { out.push_back(ranges_ ? 1 : 0); }

  private:
    bool ranges_ = false;
};

// A robot's tick: its health share and the tests of its mood selector.
class RobotWork final : public bt::Node {
  public:
    bt::Status Tick(bt::Agent& agent) override {
        auto& ai = static_cast<PlayerAI&>(agent);
        ai.HpPercent = ai.GetHpPercent();
        ai.SetNearestEnemyHero(ai.GetNearestEnemyHero());
        const bool strong = ai.IsAroundTeamStrongThanEnemy(1300, 90);
        const bool guarded = ai.IsInTeamGuard();
        if (!strong && !guarded) ai.PlayerStatus = EPlayerStatus::Flee;
        if (ai.IsTargetCanFired())
            ai.AimTarget();
        else if (ai.IsAtFront(0))
            ai.Idle();
        return bt::Status::Running;
    }
    void Abort(bt::Agent&) override {}
};

void UseSourceData() {
    setenv("NAVAL_SOURCE_DIR", NAVAL_SOURCE_DIR, 0);
}

void InstallStandInTrees() {
    TreviqSystem::SetTrees([](bt::Workspace& ws) {
        ws.Register("SoldierBT2", [] { return std::make_unique<SoldierWork>(); });
        ws.Register("PlayerBT2", [] { return std::make_unique<RobotWork>(); });
    });
}

// The local player stands still; the robots and the soldiers do the moving.
class NoInput final : public IBattleInput {
  public:
    void UpdateFunction() override {}
};

// The agents whose phase a step is, as the unit's step finds them.
int CountTicks(uint32_t step) {
    int n = 0;
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    for (const int32_t index : registry.GetRoleList()) {
        const WarRole* role = registry.GetWarRole(index);
        const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit != nullptr && !unit->Dead() && role->GetUnitAI() != nullptr &&
            static_cast<uint32_t>(unit->m_pUnitAIIndex) == step % 10u)
            ++n;
    }
    return n;
}

void BM_LocalBattleFrameWithAgents(benchmark::State& state) {
    UseSourceData();
    InstallStandInTrees();
    {
        NoInput input;
        testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
        world.Start();
        for (int i = 0; i < 300; ++i) world.engine->FixedStep();  // past the start-up and a lane wave
        uint64_t allocations = 0;
        int64_t frames = 0;
        int64_t ticks = 0;
        // Frames split by whether any agent's phase they are (timed by the benchmark's own clock).
        double busyUs = 0, idleUs = 0;
        int64_t busy = 0, idle = 0;
        for (auto _ : state) {
            const int n = CountTicks(BattleSession::Current().StepCount + 1);
            ticks += n;
            const uint64_t before = bench::AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            world.engine->FixedStep();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            allocations += bench::AllocationCount() - before;
            ++frames;
            (n > 0 ? busyUs : idleUs) += us;
            ++(n > 0 ? busy : idle);
        }
        state.counters["roles"] = static_cast<double>(WarRoleMgr::GetInstance().GetRoleList().size());
        state.counters["agent_ticks_per_frame"] = static_cast<double>(ticks) / static_cast<double>(frames);
        state.counters["frames_with_ticks"] = static_cast<double>(busy);
        state.counters["us_frame_with_ticks"] = busy > 0 ? busyUs / static_cast<double>(busy) : 0.0;
        state.counters["us_frame_without"] = idle > 0 ? idleUs / static_cast<double>(idle) : 0.0;
        state.counters["us_per_frame"] = benchmark::Counter(
            static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    TreviqSystem::SetTrees(nullptr);
}
// Frames 300 to 1,200 of the battle, as the loop's own frame figures.
BENCHMARK(BM_LocalBattleFrameWithAgents)->Iterations(900);

// One agent tick as the unit's step runs it (the tree, then the fire-target hand-off), over every
// agent of the battle at frame 1,100 (the lanes' first waves are out); arg 0: soldiers, 1: heroes.
void BM_AgentTick(benchmark::State& state) {
    UseSourceData();
    InstallStandInTrees();
    const bool heroes = state.range(0) == 1;
    {
        NoInput input;
        testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
        world.Start();
        for (int i = 0; i < 1100; ++i) world.engine->FixedStep();
        std::vector<std::pair<UnitAI*, Unit*>> agents;
        WarRoleMgr& registry = WarRoleMgr::GetInstance();
        for (const int32_t index : registry.GetRoleList()) {
            WarRole* role = registry.GetWarRole(index);
            auto* ai = role != nullptr ? dynamic_cast<UnitAI*>(role->GetUnitAI()) : nullptr;
            if (ai == nullptr || role->GetUnit() == nullptr) continue;
            const bool isHero = dynamic_cast<PlayerAI*>(ai) != nullptr;
            const bool isSoldier = dynamic_cast<SoldierAI*>(ai) != nullptr;
            if ((heroes && isHero) || (!heroes && isSoldier)) agents.emplace_back(ai, role->GetUnit());
        }
        uint64_t allocations = 0;
        int64_t n = 0;
        for (auto _ : state) {
            const uint64_t before = bench::AllocationCount();
            for (auto& [ai, unit] : agents) {
                ai->Tick();
                unit->FireTargetList = ai->GetFireTargetList();
            }
            allocations += bench::AllocationCount() - before;
            n += static_cast<int64_t>(agents.size());
        }
        state.counters["agents"] = static_cast<double>(agents.size());
        state.counters["us_per_tick"] = benchmark::Counter(
            static_cast<double>(n) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocs_per_tick"] =
            n > 0 ? static_cast<double>(allocations) / static_cast<double>(n) : 0.0;
    }
    TreviqSystem::SetTrees(nullptr);
}
BENCHMARK(BM_AgentTick)->Arg(0)->Arg(1)->Iterations(200);

// The baseline: the unit's own fire-target search (every seen enemy in range) for the same heroes.
void BM_UnitFireTargetSearch(benchmark::State& state) {
    UseSourceData();
    NoInput input;
    testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
    world.Start();
    for (int i = 0; i < 1100; ++i) world.engine->FixedStep();
    std::vector<Unit*> units;
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    for (const int32_t index : registry.GetHeroList())
        if (WarRole* role = registry.GetWarRole(index); role != nullptr && role->GetUnit() != nullptr)
            units.push_back(role->GetUnit());
    int64_t n = 0;
    for (auto _ : state) {
        for (Unit* u : units) benchmark::DoNotOptimize(u->GetFireTargetList());
        n += static_cast<int64_t>(units.size());
    }
    state.counters["us_per_search"] = benchmark::Counter(
        static_cast<double>(n) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnitFireTargetSearch)->Iterations(200);

}  // namespace
}  // namespace naval
