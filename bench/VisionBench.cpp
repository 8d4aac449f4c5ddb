// The team vision pass with 120 roles of the sample game (heroes, soldiers
// and towers of both sides and neutral monsters in battle) spread over a
// 200 x 120 sea, against wall maps of 0, 200 and 1,000 segments (square
// islands scattered between them), per pass and with the heap allocations of
// a steady pass. The map without walls is the baseline: the range tests alone.

#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "battle/actions/units/Unit.h"
#include "battle/objects/vision/SightStatisticsMgr.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr int kRoles = 120;

// Square islands of side 2, four segments each, on a fixed scatter.
std::string Islands(int segments) {
    std::string text;
    for (int i = 0; i < segments / 4; ++i) {
        const int x = (i * 37) % 196 + 1;
        const int z = (i * 53) % 116 + 1;
        text += "RaycastMap2D\tisland" + std::to_string(i) + "\t" + std::to_string(x) + "," +
                std::to_string(z) + " " + std::to_string(x + 2) + "," + std::to_string(z) + " " +
                std::to_string(x + 2) + "," + std::to_string(z + 2) + " " + std::to_string(x) + "," +
                std::to_string(z + 2) + "\n";
    }
    return text;
}

struct VisionBattle {
    testing::LogCapture quiet;
    testing::RoleWorld world;

    explicit VisionBattle(int segments) {
        for (int i = 0; i < kRoles; ++i) {
            const Vector2d at{FInt((i * 29) % 200), FInt((i * 17) % 120)};
            const WarRoleOwn own = static_cast<WarRoleOwn>(i % 3);
            WarRole* role = nullptr;
            if (own == WarRoleOwn::Neutral) {
                role = world.Create(300 + i % 3, own, WarRoleType::Monster, at);
                if (role != nullptr) role->GetUnit()->state = UnitState::Battle;
            } else if (i % 10 < 2) {
                role = world.Create(1001 + i % 5, own, WarRoleType::Hero, at);
            } else if (i % 10 == 5) {
                role = world.Create(100, own, WarRoleType::Monster, at);
            } else {
                role = world.Create(200 + i % 3, own, WarRoleType::Soldier, at);
            }
            (void)role;
        }
        TRoleMirrorMgr::GetInstance().SetWalls(MapWalls::Parse(Islands(segments), "bench"));
    }
    ~VisionBattle() {
        SightStatisticsMgr::Clear();
        TRoleMirrorMgr::Release();
    }
};

void BM_VisionPass(benchmark::State& state) {
    VisionBattle battle(static_cast<int>(state.range(0)));
    SightStatisticsMgr& vision = SightStatisticsMgr::GetInstance();
    const std::vector<int32_t> roles = battle.world.Registry().GetRoleList();
    for (int i = 0; i < 3; ++i) vision.Logic(roles);  // warm-up: the lists reach their size
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        vision.Logic(roles);
        benchmark::DoNotOptimize(vision.GetNoSelfTeamList(0).data());
    }
    state.counters["allocs/pass"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / state.iterations());
    state.counters["roles"] = static_cast<double>(roles.size());
    state.counters["seen by red"] = static_cast<double>(vision.GetNoSelfTeamList(0).size());
}
BENCHMARK(BM_VisionPass)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
