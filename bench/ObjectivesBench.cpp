// The battlefield objectives' full step: one logic frame of the local battle
// of war level 1 (ten heroes steered by a wandering joystick and the robots'
// agents, the lanes' soldiers, the four monster camps with their groups, the
// sample level's capture points with their towers and functions) with 5
// vision eyes, 20 live drop boxes and 300 running table effects kept topped
// up between frames (outside the figure). Reported: the median and the worst
// logic frame in µs over 2,000 frames, and the heap allocations per steady
// frame. The baseline beside it is the same battle without the extra eyes,
// boxes and effects.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/objects/vision/Eyes.h"
#include "battle/objects/vision/EyesMgr.h"
#include "battle/view/effects/EffectMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr size_t kEyes = 5;
constexpr size_t kBoxes = 20;
constexpr size_t kEffects = 300;
constexpr int kFrames = 2000;

void TopUp() {
    EyesMgr& eyes = EyesMgr::GetInstance();
    for (size_t i = eyes.Count(); i < kEyes; ++i)
        eyes.CreatEyes(40.0f + 30.0f * static_cast<float>(i), 0.0f, 80.0f,
                       i % 2 == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam, Eyes::kForever, 12.5f);
    DropBoxManager& boxes = DropBoxManager::Instance();
    for (size_t i = boxes.LiveBoxes().size(); i < kBoxes; ++i)
        boxes.ShowBox({FInt(20 + static_cast<int>(i) * 10), FInt(70)}, UnitMainType::Hero,
                      UnitMainType::None);
    EffectMgr& effects = EffectMgr::GetInstance();
    for (size_t i = effects.TimedEffects().size(); i < kEffects; ++i)
        effects.CreatEffect(Vector3{static_cast<float>(i % 200), 0.0f, 40.0f}, Quaternion::identity(),
                            i % 2 == 0 ? 3002 : 3003, 1.0f, 1.0f, 1.0f);
}

// range(0): 1 with the eyes, boxes and effects topped up; 0 the battle alone.
void BM_ObjectivesFullStep10Heroes(benchmark::State& state) {
    setenv("NAVAL_SOURCE_DIR", NAVAL_SOURCE_DIR, 0);
    const bool loaded = state.range(0) != 0;
    testing::LogCapture quiet;
    ScriptedInput input(ScriptedInput::Wander());
    {
        testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
        if (loaded) IBattleEffects::Install(&EffectMgr::GetInstance());
        world.Start();
        // Past 30 s: the camps' groups stand, the towers of the tower points with their eyes.
        for (int i = 0; i < 1000; ++i) world.engine->FixedStep();
        std::vector<double> us;
        us.reserve(kFrames);
        uint64_t allocations = 0;
        for (auto _ : state) {
            if (loaded) TopUp();
            const uint64_t before = bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            world.engine->FixedStep();
            const auto end = std::chrono::steady_clock::now();
            allocations += bench::AllocationCount() - before;
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        const auto worst = std::max_element(us.begin(), us.end());
        state.counters["worst_frame"] = us.empty() ? 0.0 : static_cast<double>(worst - us.begin());
        std::sort(us.begin(), us.end());
        state.counters["median_us"] = us.empty() ? 0.0 : us[us.size() / 2];
        state.counters["worst_us"] = us.empty() ? 0.0 : us.back();
        state.counters["allocs_per_frame"] =
            us.empty() ? 0.0 : static_cast<double>(allocations) / static_cast<double>(us.size());
        if (const OccupyPointMgr* points = OccupyPointMgr::CurrentInstance())
            state.counters["points"] = static_cast<double>(points->Points().size());
        if (const EyesMgr* eyes = EyesMgr::CurrentInstance())
            state.counters["eyes"] = static_cast<double>(eyes->Count());
        if (const DropBoxManager* boxes = DropBoxManager::CurrentInstance())
            state.counters["boxes"] = static_cast<double>(boxes->LiveBoxes().size());
        state.counters["effects"] = static_cast<double>(EffectMgr::GetInstance().TimedEffects().size());
        world.End();
        IBattleEffects::Install(nullptr);
        EffectMgr::GetInstance().Release();
    }
}
BENCHMARK(BM_ObjectivesFullStep10Heroes)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
