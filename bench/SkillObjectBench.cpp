// The battle's skill objects and pushes beside 60 roles of the sample game:
// 20 armed mines watching their circles, 2 frost fields and 2 frost paths
// striking and keeping their auras, and 10 heroes pushed back and forth, per
// logic frame (the roles' steps included) and with the heap allocations of a
// steady frame. Objects that end and pushes that finish are laid or started
// again between frames, outside the figures. The baseline beside it is the
// same 60 roles stepping without objects or pushes; the parts alone beside.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "battle/actions/skills/objects/FrostArea.h"
#include "battle/actions/skills/objects/Mine.h"
#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/skills/objects/SkillObjectHooks.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr int kRoles = 60;
constexpr int kMines = 20;
constexpr int kPushers = 10;

struct ObjectBattle {
    testing::LogCapture quiet;  // the sample data has no effect assets
    testing::UnitWorld world{7};
    std::vector<testing::FakeUnitRole*> heroes;
    std::vector<Vector2d> pushFrom;
    TAction::BuffJostle push;
    // What runs: 1 mines, 2 frost objects, 4 pushes.
    int mask;

    explicit ObjectBattle(int what) : mask(what) {
        for (int i = 0; i < kRoles; ++i) {
            const Vector2d at{FInt(i % 10) * FInt(4), FInt(i / 10) * FInt(4)};
            const WarRoleOwn own = i % 2 == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam;
            if (i % 6 == 0 || i % 6 == 3) {
                auto& h = world.AddRole(i % 6 == 0 ? 1005 : 1002, own, WarRoleType::Hero, at);
                world.AddSkills(h);
                heroes.push_back(&h);
                pushFrom.push_back(at);
            } else if (i % 6 == 5) {
                world.AddRole(100, own, WarRoleType::Soldier, at);
            } else {
                world.AddRole(200 + i % 3, own, WarRoleType::Soldier, at);
            }
        }
        push.speed = 300;
        push.rangeInfo = R"({"RangeMode":0,"Width":150,"Length":300})";
        push.targetInfo = R"({"Camp":2,"Type":2,"IsUnit":0})";
        push.atkRangeInfo = R"({"RangeMode":1,"Radiu":150})";
        push.hitBuff = "888";
        world.Steps(30);
        Refill();
    }

    int Count(uint32_t kind) const {
        int n = 0;
        const ProtuctManager& m = world.services.Protucts();
        for (size_t i = 0; i < m.Count(); ++i) {
            const Protuct* p = m.At(i);
            if (kind == 1 && dynamic_cast<const Mine*>(p) != nullptr) ++n;
            if (kind == 2 && dynamic_cast<const FrostField*>(p) != nullptr) ++n;
            if (kind == 3 && dynamic_cast<const FrostPath*>(p) != nullptr) ++n;
        }
        return n;
    }

    // Lays what has ended and restarts finished pushes.
    void Refill() {
        Unit* layer = heroes[3]->unit.get();  // a 1002: skill 2008
        for (int i = Count(1); (mask & 1) != 0 && i < kMines; ++i) {
            TransformData t;
            // Armed in the open water beside the fleet: every frame a search over all roles.
            t.Pos = Vector2d(FInt(-10) - FInt(i % 5) * FInt(3), FInt(i / 5) * FInt(3));
            CreateMine(layer, t, 2008, "200802|200101", i);
        }
        for (int i = Count(2); (mask & 2) != 0 && i < 2; ++i) {
            Unit* o = heroes[static_cast<size_t>(i) * 2]->unit.get();  // 1005s: skill 2017
            CreateFrostField(o, TransformData{o->SkillPos, o->SkillOrientation}, 2017);
        }
        for (int i = Count(3); (mask & 2) != 0 && i < 2; ++i) {
            Unit* o = heroes[4 + static_cast<size_t>(i) * 2]->unit.get();
            CreateFrostPath(o, TransformData{o->SkillPos, o->SkillOrientation}, 2017);
        }
        for (int p = 0; (mask & 4) != 0 && p < kPushers && p < static_cast<int>(heroes.size()); ++p) {
            Unit* u = heroes[static_cast<size_t>(p)]->unit.get();
            if (u->jostle || u->_toStopJost) continue;
            const bool out = u->Position.x <= pushFrom[static_cast<size_t>(p)].x;
            const Vector2d dir(out ? FInt::One : -FInt::One, FInt::Zero);
            u->SetJostle(dir, u->Position + dir * FInt(3), 201601, 2016, &push);
        }
    }
};

// range(0): what runs (1 mines, 2 frost objects, 4 pushes; 0 the roles alone).
void BM_SkillObjects60Roles(benchmark::State& state) {
    ObjectBattle battle(static_cast<int>(state.range(0)));
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.Refill();
        state.ResumeTiming();
        const uint64_t before = bench::AllocationCount();
        battle.world.Step();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(battle.world.services.Protucts().Count());
}
BENCHMARK(BM_SkillObjects60Roles)->Arg(7)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
