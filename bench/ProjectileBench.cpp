// The battle's projectiles: 200 shells and 100 guided missiles in flight at
// once, one projectile step per iteration, with the heap allocations of a
// steady step. Shots that land are fired again between steps, outside the
// figures. The baseline beside it moves 300 plain fixed-point points by their
// velocities (the least a step of 300 moving things can cost).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/Global.h"
#include "battle/economy/ItemBase.h"
#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/roles/testing/RoleWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr size_t kShells = 200;
constexpr size_t kMissiles = 100;

// The role world reads the sample data from the source tree named in the environment.
struct SourceDir {
    SourceDir() { setenv("NAVAL_SOURCE_DIR", NAVAL_SOURCE_DIR, 0); }
};

struct Volley {
    testing::LogCapture quiet;
    SourceDir dir;
    testing::RoleWorld world{7};
    BulletManager bullets;
    std::vector<WarRole*> targets;
    AttributeInfo fire{AttributeInfo::GetFullAttrib(7001, 0)};
    EquipItem shell, missile;

    Volley() {
        bullets.Register();
        WarRole* firer = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
        for (int i = 0; i < 10; ++i)
            targets.push_back(
                world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(40 + 4 * i), FInt(i * 3)}));
        fire.FinalValue().Set(static_cast<int32_t>(AttributeTarget::MoveSpeed), FInt(750));
        for (EquipItem* item : {&shell, &missile}) {
            item->Self = firer;
            item->ItemID = 5001;
            item->ParabolaHeight = 2;
            item->MyAttributeForFire2 = fire;
        }
        missile.ModleID = "Missile_Rocket";
        Refill();
        for (int i = 0; i < 40; ++i) bullets.FixedUpdateFunction();
        Refill();
    }

    void Refill() {
        for (size_t i = bullets.InUse("").size(); i < kShells; ++i)
            bullets.CreateBullet(shell, targets[i % targets.size()]->GetUnit(), &fire, nullptr, false);
        for (size_t i = bullets.InUse(missile.ModleID).size(); i < kMissiles; ++i)
            bullets.CreateBullet(missile, targets[i % targets.size()]->GetUnit(), &fire, nullptr, false);
    }
};

void BM_Projectiles200Shells100Missiles(benchmark::State& state) {
    Volley volley;
    uint64_t allocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        volley.Refill();
        state.ResumeTiming();
        const uint64_t before = bench::AllocationCount();
        volley.bullets.FixedUpdateFunction();
        allocations += bench::AllocationCount() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["in_use"] =
        static_cast<double>(volley.bullets.InUse("").size() + volley.bullets.InUse("Missile_Rocket").size());
}
BENCHMARK(BM_Projectiles200Shells100Missiles)->Unit(benchmark::kMicrosecond);

void BM_Projectiles_Baseline300Points(benchmark::State& state) {
    std::vector<Vector2d> at(kShells + kMissiles), v(kShells + kMissiles);
    for (size_t i = 0; i < at.size(); ++i) v[i] = Vector2d(FInt(1), FInt(static_cast<int32_t>(i % 7)));
    for (auto _ : state) {
        for (size_t i = 0; i < at.size(); ++i) at[i] = at[i] + v[i] * Global::detalTime;
        benchmark::DoNotOptimize(at.data());
    }
}
BENCHMARK(BM_Projectiles_Baseline300Points)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
