// Grid path finding on a 256 x 160 grid: the planner (cell state, buckets by F) beside the
// plain list search (open and closed lists scanned front to back), for a
// route around walls, an unreachable goal that runs the expansion limit out,
// and a blocked goal replaced by the spiral. Then the grid queries of 200
// roles per step on the sample sea map.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "battle/space/AStarRoutePlanner.h"
#include "battle/space/IZoneRole.h"
#include "battle/space/MAStar_Dll.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/PlayPosDetection.h"
#include "battle/space/ZoneSetUp.h"
#include "battle/space/testing/ListRoutePlanner.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace naval {
namespace {

constexpr int kCols = 256;
constexpr int kRows = 160;

// Two staggered walls between start and goal, a sealed box far away and a
// blocked block whose free cells lie two rings out.
std::vector<Point> Obstacles() {
    std::vector<Point> out;
    for (int y = 62; y <= 74; ++y) out.emplace_back(60, y);  // wall 1
    for (int y = 56; y <= 68; ++y) out.emplace_back(68, y);  // wall 2
    for (int x = 200; x <= 210; ++x)
        for (int y = 120; y <= 130; ++y)
            if (x == 200 || x == 210 || y == 120 || y == 130) out.emplace_back(x, y);  // sealed box
    for (int x = 118; x <= 122; ++x)
        for (int y = 58; y <= 62; ++y) out.emplace_back(x, y);  // solid block
    return out;
}

struct Query {
    Point start, goal;
};
const Query kAroundWalls{{56, 70}, {74, 62}};
const Query kUnreachable{{30, 30}, {205, 125}};
const Query kBlockedGoal{{105, 60}, {120, 60}};

template <class Planner>
void Run(benchmark::State& state, const Query& q) {
    Planner p(kRows, kCols);
    p.Initialize(Obstacles());
    Point temp;
    std::size_t length = 0;
    for (auto _ : state) {
        auto r = p.Plan(q.start, q.goal, temp);
        length = r.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["route_cells"] = static_cast<double>(length);
    if constexpr (std::is_same_v<Planner, AStarRoutePlanner>)
        state.counters["expansions"] = static_cast<double>(p.LastExpansions());
    state.counters["limit_hit"] = p.LastStop() == PlanStop::LimitReached ? 1 : 0;
}

void BM_AStar_AroundWalls_Heap(benchmark::State& s) {
    Run<AStarRoutePlanner>(s, kAroundWalls);
}
void BM_AStar_AroundWalls_List(benchmark::State& s) {
    Run<testing::ListRoutePlanner>(s, kAroundWalls);
}
void BM_AStar_UnreachableLimit_Heap(benchmark::State& s) {
    Run<AStarRoutePlanner>(s, kUnreachable);
}
void BM_AStar_UnreachableLimit_List(benchmark::State& s) {
    Run<testing::ListRoutePlanner>(s, kUnreachable);
}
void BM_AStar_BlockedGoalSpiral_Heap(benchmark::State& s) {
    Run<AStarRoutePlanner>(s, kBlockedGoal);
}
void BM_AStar_BlockedGoalSpiral_List(benchmark::State& s) {
    Run<testing::ListRoutePlanner>(s, kBlockedGoal);
}
BENCHMARK(BM_AStar_AroundWalls_Heap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_AroundWalls_List)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_UnreachableLimit_Heap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_UnreachableLimit_List)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_BlockedGoalSpiral_Heap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStar_BlockedGoalSpiral_List)->Unit(benchmark::kMicrosecond);

// Cell kind, id, region and lane point under 200 role positions: one step's
// grid reads of zone detection and lane following.
void BM_GridQueries_200Roles(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine engine(EngineConfig{std::filesystem::path(NAVAL_SOURCE_DIR) / "data", {}, nullptr});
    if (!MAStar_Dll::MAStarInit("SeaMap")) {
        state.SkipWithError("SeaMap did not load");
        return;
    }
    const MapInfoMgr& m = MapInfoMgr::GetInstance();
    std::vector<Vector2d> roles;
    for (int i = 0; i < 200; ++i)
        roles.emplace_back(FInt::FromRaw((static_cast<int64_t>(i) * 5503 % 256) << 32) + FInt::Half,
                           FInt::FromRaw((static_cast<int64_t>(i) * 3301 % 160) << 32));
    for (auto _ : state) {
        int sum = 0;
        for (const Vector2d& v : roles) {
            sum += static_cast<int>(m.GetPointType(v)) + m.GetGridID(v) + m.GetRegionID(v);
            sum += m.GetMarchPathID(v).has_value() ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    MapInfoMgr::Clear();
    MAStar_Dll::Reset();
}
BENCHMARK(BM_GridQueries_200Roles)->Unit(benchmark::kMicrosecond);

struct BenchRole : IZoneRole {
    Vector2d p;
    Vector2d GetPoint2d() const override { return p; }
    WarRoleOwn GetOwn() const override { return WarRoleOwn::RedTeam; }
    int GetMarchLineId() const override { return 0; }
    RoleMarchPathCheck* GetMarchPathCheck() override { return nullptr; }
    int GetRoleIndex() const override { return 0; }
    bool bMarchPath() const override { return true; }
    void SetMarthNextPos(Vector2d) override {}
    void SetMarthNowID(const std::string&) override {}
};

// One step's zone detection of 200 roles crossing the sample sea map, with
// the shoal, transfer-point and lane registries connected (their logging
// muted).
void BM_ZoneDetection_200Roles(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine engine(EngineConfig{std::filesystem::path(NAVAL_SOURCE_DIR) / "data", {}, nullptr});
    if (!MAStar_Dll::MAStarInit("SeaMap")) {
        state.SkipWithError("SeaMap did not load");
        return;
    }
    InitSceneZones();
    std::vector<BenchRole> roles(200);
    std::vector<PlayPosDetection> detectors(200);
    for (int i = 0; i < 200; ++i) {
        roles[i].p = Vector2d(FInt(4 + i % 50 * 5), FInt(4 + i / 50 * 37));
        detectors[i].ConnectRegistries();
    }
    const FInt step = FInt::FromRaw(FInt::ONE / 5);
    int frame = 0;
    for (auto _ : state) {
        const FInt dx = (++frame / 1200) % 2 == 0 ? step : -step;  // back and forth across the map
        for (int i = 0; i < 200; ++i) {
            roles[i].p.x = roles[i].p.x + dx;
            detectors[i].MovePosDetection(&roles[i]);
        }
    }
    ClearSceneZones();
    MapInfoMgr::Clear();
    MAStar_Dll::Reset();
}
BENCHMARK(BM_ZoneDetection_200Roles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
