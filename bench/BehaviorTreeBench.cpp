// One think of a robot hero ("PlayerBT2") and of a lane soldier ("SoldierBT2")
// on agents whose world answers are constant, with the heap allocations per
// think; beside the soldier, the same decisions written as plain code, and the
// robot tree's running state appended for the state hash.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "battle/roles/bt/BattleTrees.h"

namespace naval {
namespace {

// Empty on purpose: the agents below only pass around and compare pointers to these.
struct BenchRole {};
struct BenchSkill {};

// Stands in for the game's soldier as the template argument of the tree. Actions just add to work,
// and the answers come from work and canFire, so a run is deterministic and costs next to nothing
// outside the tree.
struct BenchSoldier : bt::Agent {
    enum class ESoldierStatus { None, Idle, Chase, Aim };
    ESoldierStatus SoldierStatus = ESoldierStatus::None;
    int64_t work = 0;
    bool canFire = false;
    void SetFindTargetRange(int r) { work += r; }
    void SetChaseRange(int r) { work += r; }
    bool IsTargetCanFired() { return canFire; }
    // Depends on the parity of work. Aiming with fixed rotation adds 1 + 1 and keeps the answer;
    // chasing adds 2 + 1 and flips it.
    bool IsTargetInMaxAttackRange() { return (work & 1) == 0; }
    bool IsTargetInChaseRange() { return true; }
    void SetFixedRotation(bool on) { work += on ? 1 : 2; }
    void AimTarget() { ++work; }
    void ChaseTarget() { ++work; }
    void Idle() { ++work; }
    void FindNewTarget() { canFire = !canFire; }
};

// The robot's counterpart: most answers are taken from separate bits of draw, which changes only
// in GenerateRandom. Between two draws the world therefore looks constant, and every run sees the
// same sequence.
struct BenchPlayer : bt::Agent {
    enum class EPlayerStatus { Idle, Fight, Return, Roam, Wait, Flee };
    int32_t HpPercent = 0;
    bool IsEnterFountain = false;
    BenchRole* NearestEnemyHero() const { return nearest_; }
    void SetNearestEnemyHero(BenchRole* role) { nearest_ = role; }
    int32_t RouteLineId = -1;
    BenchSkill* tempSkillItem() const { return skill_; }
    void SetTempSkillItem(BenchSkill* skill) { skill_ = skill; }
    // Once set by PickSkillAim these point at this object's own enemy and skill members, so a
    // copied BenchPlayer would still point into the original.
    BenchRole* nearest_ = nullptr;
    BenchSkill* skill_ = nullptr;
    int32_t tempValue = 0, tempValue2 = 0;
    EPlayerStatus PlayerStatus = EPlayerStatus::Idle;
    int32_t WaitForGo = 0;
    BenchRole enemy;
    BenchSkill skill;
    uint32_t draw = 1;
    int64_t work = 0;

    int32_t GenerateRandom(int32_t min, int32_t max) {
        // A linear congruential step; unsigned arithmetic makes the wrap at 32 bits well defined.
        draw = draw * 1103515245u + 12345u;
        // The result lies in [min, max), and max must be greater than min, or the modulo would
        // divide by zero. The low 8 bits are shifted out because they repeat with short periods in
        // such a generator. From draw = 1 the first step gives 1103527590; shifted, that is
        // 4310654, so a range of 0 to 10 yields 4.
        return min + static_cast<int32_t>((draw >> 8) % static_cast<uint32_t>(max - min));
    }
    // Ranges from 3000 to 9999, so an HpPercent filled from it stays below the 10000 at which
    // WaitForHpRecovery succeeds.
    int32_t GetHpPercent() { return 3000 + static_cast<int32_t>(draw % 7000); }
    bt::Status WaitForHpRecovery() { return HpPercent < 10000 ? bt::Status::Running : bt::Status::Success; }
    bool IsInSafety() { return (draw & 4) != 0; }
    void UseBackBaseSkill() { ++work; }
    bt::Status WaitForBackBase() { return (draw & 8) != 0 ? bt::Status::Success : bt::Status::Running; }
    void FallBack() { ++work; }
    void ShowMessage(const char*) {}
    bool IsAroundTeamStrongThanEnemy(int, int) { return (draw & 16) != 0; }
    bool FindHuntTarget(int) { return (draw & 512) != 0; }
    void ChaseHuntTarget() { ++work; }
    int32_t LineOfSeenEnemyHeroes() { return static_cast<int32_t>(draw % 3); }
    bool IsInTeamGuard() { return (draw & 32) != 0; }
    bool IsTargetCanFired() { return (draw & 64) != 0; }
    void AimTarget() { ++work; }
    bool IsAtFront(int) { return (draw & 128) != 0; }
    void Idle() { ++work; }
    void Roam() { ++work; }
    void TryBuyEquipment() { ++work; }
    void PickSkillAim() {
        SetNearestEnemyHero(&enemy);
        // With bit 256 clear there is a target but no skill, so the tree has to cope with a null
        // skill item.
        SetTempSkillItem((draw & 256) != 0 ? &skill : nullptr);
    }
    void UseSkillItem(BenchSkill*, BenchRole*) { ++work; }
};

struct Trees {
    Trees() {
        ws.Register("SoldierBT2", &trees::SoldierBT2<BenchSoldier>);
        ws.Register("PlayerBT2", &trees::PlayerBT2<BenchPlayer>);
    }
    bt::Workspace ws;
    int64_t frame = 0;
    bt::Status Think(bt::Agent& agent) {
        // The workspace gets its time before the tree runs. Successive thinks see frames 0, 10, 20
        // and so on, starting again at 0 for every new Trees.
        ws.SetFrame(frame);
        frame += 10;
        return agent.ExecTree();
    }
};

template <class F>
void CountAllocations(benchmark::State& state, F&& think) {
    uint64_t allocations = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        // The counter is process-wide, so the difference around think() is what that call
        // allocated, provided no other thread allocates meanwhile. Both reads are inside the timed
        // region.
        const uint64_t before = bench::AllocationCount();
        think();
        allocations += bench::AllocationCount() - before;
        ++calls;
    }
    // An average, so it may be fractional: 3 allocations over 2 calls show as 1.5.
    state.counters["allocs_per_think"] = static_cast<double>(allocations) / static_cast<double>(calls);
}

void BM_PlayerBT2Think(benchmark::State& state) {
    Trees t;
    BenchPlayer robot;
    // The robot is given a pointer to t.ws, so t is declared first and is destroyed last.
    robot.BindWorkspace(&t.ws);
    robot.LoadTree("PlayerBT2");
    for (int i = 0; i < 100; ++i) t.Think(robot);  // past the start, into the moods
    CountAllocations(state, [&] { benchmark::DoNotOptimize(t.Think(robot)); });
    benchmark::DoNotOptimize(robot.work);
}
BENCHMARK(BM_PlayerBT2Think);

void BM_PlayerBT2AppendState(benchmark::State& state) {
    Trees t;
    BenchPlayer robot;
    robot.BindWorkspace(&t.ws);
    robot.LoadTree("PlayerBT2");
    for (int i = 0; i < 100; ++i) t.Think(robot);
    std::vector<int64_t> out;
    // clear() keeps the capacity, so up to 256 values can be appended without the vector itself
    // adding to the allocation count.
    out.reserve(256);
    CountAllocations(state, [&] {
        out.clear();
        robot.AppendTreeState(out);
        benchmark::DoNotOptimize(out.data());
    });
    // Read after the loop, when out still holds the values of the last iteration.
    state.counters["values"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PlayerBT2AppendState);

void BM_SoldierBT2Think(benchmark::State& state) {
    Trees t;
    BenchSoldier soldier;
    soldier.BindWorkspace(&t.ws);
    soldier.LoadTree("SoldierBT2");
    // One think before measuring keeps first-run setup out of the allocation average.
    t.Think(soldier);
    CountAllocations(state, [&] { benchmark::DoNotOptimize(t.Think(soldier)); });
    benchmark::DoNotOptimize(soldier.work);
}
BENCHMARK(BM_SoldierBT2Think);

// Baseline: the soldier's repeated selector as plain code.
void SoldierByHand(BenchSoldier& a) {
    if (a.IsTargetCanFired() && a.IsTargetInMaxAttackRange()) {
        a.SetFixedRotation(true);
        a.AimTarget();
        a.SoldierStatus = BenchSoldier::ESoldierStatus::Aim;
        return;
    }
    // Flips canFire. If it was false, the soldier now has a target and aims or chases, depending
    // on the parity of work; if it was true but out of attack range, the target is lost and he
    // idles.
    a.FindNewTarget();
    if (a.IsTargetCanFired()) {
        if (a.IsTargetInMaxAttackRange()) {
            a.SetFixedRotation(true);
            a.AimTarget();
            return;
        }
        if (a.IsTargetInChaseRange()) {
            a.SetFixedRotation(false);
            a.ChaseTarget();
            return;
        }
    }
    a.SetFixedRotation(false);
    a.Idle();
}

void BM_SoldierByHandThink(benchmark::State& state) {
    BenchSoldier soldier;
    // From a new soldier the first call finds a target and aims, leaving canFire true and work at
    // 2. Every later call takes the first branch and adds 2, so work stays even and the path no
    // longer changes.
    CountAllocations(state, [&] { SoldierByHand(soldier); });
    // Uses the accumulated counter, so the compiler can't discard the actions that only add to it.
    benchmark::DoNotOptimize(soldier.work);
}
BENCHMARK(BM_SoldierByHandThink);

}  // namespace
}  // namespace naval
