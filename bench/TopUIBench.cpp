// The HUD's rendered frame with 120 overhead bars (40 heroes, 50 soldiers, 20
// buildings, 10 monsters) following moving units: positions, the engine frame
// (tweens, fixed-step checks) and the interface drawn by the null backend.
// Baseline: the same frame with the bars hidden, so only placing them is paid. The frames are
// steady ones: a first frame, untimed, builds the meshes.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/NullBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiComponents.h"
#include "ui/battle/bars/HPLineItem.h"
#include "ui/battle/bars/TopUI.h"
#include "ui/battle/bars/TopUIBinder.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfo.h"
#include "ui/battle/bars/UnitInfoUIManager.h"
#include "ui/battle/numbers/NumItemManager.h"

namespace naval {
namespace {

// The scene both figures share: an engine, a canvas and 120 bars taken from the two UI managers,
// with `widgets` as the list that `Frame` moves. Build it before measuring and draw one frame, as
// `Run` does.
struct Bars {
    // Declared before `engine`, whose config keeps a pointer to it: members are destroyed in
    // reverse order, so the clock outlives the engine.
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    std::vector<TopUI*> widgets;

    // `shown` changes nothing but the `ViewState` call, so the baseline builds and moves the same
    // 120 bars.
    explicit Bars(bool shown) {
        EngineConfig cfg;
        cfg.clock = &clock;
        cfg.resourceDir = std::string(NAVAL_SOURCE_DIR) + "/data";
        engine = std::make_unique<Engine>(cfg);
        UiComponents::RegisterAll();
        RegisterBattleBarTypes();
        // A process-wide hook, not part of the engine, which joins atlas and sprite into one path:
        // sprite "a" of atlas "b" loads as "b/a". The destructor takes it out again.
        CommonFunc::SetSpriteLoader([](const std::string& sprite, const std::string& atlas) {
            return Image::LoadSprite(atlas + "/" + sprite);
        });
        Screen::SetResolution(1920, 1080);
        GameObject* canvas = GameObject::Create("UIBattle");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* pools = GameObject::Create("TopUIPools");
        pools->AddComponent<HPLineItemManager>();
        pools->AddComponent<NumItemManager>();
        const struct {
            UnitMainType type;
            int count;
            float maxHp;
        } kinds[] = {{UnitMainType::Hero, 40, 2600.0f},
                     {UnitMainType::Soldier, 50, 600.0f},
                     {UnitMainType::Architecture, 20, 6000.0f},
                     {UnitMainType::Wild, 10, 1250.0f}};
        for (const auto& k : kinds) {
            for (int i = 0; i < k.count; ++i) {
                TopUI* w = TopUIManager::Instance().GetItem(k.type);
                w->gameObject()->SetActive(true);
                w->_offSetY = 100.0f;
                w->_topBar = UnitInfoUIManager::Instance().GetItem(k.type, w->transform());
                w->_topBar->SetType(UnitCamp::EnemyTeam, k.type, false);
                // The second value is 70 percent of the first: a hero gets 2600 and 1820, which
                // leaves its bar partly filled.
                w->RefreshHp(k.maxHp, k.maxHp * 0.7f);
                w->ViewState(shown);
                widgets.push_back(w);
            }
        }
        engine->Tick(0.0f);
        Canvas::ForceUpdateCanvases();
    }
    // This body runs before the members are destroyed, so the managers let go of their bars while
    // the engine still exists.
    ~Bars() {
        TopUIManager::Clear();
        UnitInfoUIManager::Clear();
        CommonFunc::SetSpriteLoader(nullptr);
    }

    // Lays the bars out in 12 columns 150 apart and rows 100 apart, then shifts them all by the
    // frame number. Bar 25 at frame 45 is in column 1, row 2: x = 150 + 5 = 155, y = 200 + 22 =
    // 222. The x shift differs between any two successive frames, so no frame finds the bars where
    // they were.
    void Frame(int frame) {
        for (size_t i = 0; i < widgets.size(); ++i) {
            const float x = static_cast<float>((i % 12) * 150 + frame % 40);
            const float y = static_cast<float>((i / 12) * 100 + (frame / 2) % 30);
            widgets[i]->RefreshPos({x, y, 0.0f});
        }
        // A fixed step, so the time that passes for tweens doesn't depend on how fast the machine
        // runs the loop.
        engine->Tick(1.0f / 60.0f);
    }
};

void Run(benchmark::State& state, bool shown) {
    Bars bars(shown);
    NullBackend backend;
    backend.Init(1920, 1080, "bench");
    FrameDraws draws;
    int frame = 0;
    // One frame drawn first, untimed, builds every mesh: the figures are those of a steady frame.
    bars.Frame(frame++);
    Renderer::BuildFrame(draws, 1920, 1080);
    backend.Draw(draws);
    // Read after the untimed frame, so allocations made by building the scene and its first meshes
    // stay out of the count.
    const uint64_t allocs0 = bench::AllocationCount();
    for (auto _ : state) {
        bench::SiteWindow sites;  // under NAVAL_BENCH_ALLOC_SITES, where the frame allocates
        // The untimed frame used number 0, so the loop goes on from 1 and its first frame already
        // moves the bars.
        bars.Frame(frame++);
        Renderer::BuildFrame(draws, 1920, 1080);
        backend.Draw(draws);
        benchmark::DoNotOptimize(backend.stats());
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocs0) / static_cast<double>(state.iterations()));
    state.counters["triangles"] = backend.stats().uiTriangles;
}

void BM_TopUIFrame_120Bars_NullBackend(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_TopUIFrame_120Bars_NullBackend)->Unit(benchmark::kMicrosecond);

void BM_TopUIFrame_120BarsHidden_Baseline(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_TopUIFrame_120BarsHidden_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
