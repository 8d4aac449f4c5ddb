// The 3D scene's frame for 120 models (a hull of two sub-meshes, one of them
// blended, and a mast each) over the sea: building the frame for the null
// backend, and drawing it with OpenGL when a display opens (xvfb-run).
// Baseline: copying the same number of draws. Beside it: sampling the clips of
// 120 models (baseline: the same lerps and slerps by hand) and reading the
// model file (baseline: copying its bytes).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/GlBackend.h"
#include "platform/render/GltfModel.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/testing/TestGlb.h"

namespace naval {
namespace {

// Sets up a grid of ships with a camera, a light and a sea, then times frame building, drawing,
// clip sampling and model loading. BuildFrame is given no scene, only a FrameDraws to fill and a
// size, so the frame benchmarks keep a Fleet alive while they run. The filled frame then goes to a
// backend, or is copied as the baseline. The sampling benchmark skips rendering and drives the
// Animation pointers collected by Fleet.
struct Fleet {
    // Declared before the engine, which is given its address, so it is destroyed after it. The
    // prototype, declared later, goes before the engine.
    ManualClock clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GameObject> proto;
    std::vector<Animation*> clips;

    Fleet() {
        EngineConfig cfg;
        cfg.clock = &clock;
        engine = std::make_unique<Engine>(cfg);
        RenderComponents::RegisterAll();
        proto = GltfModel::Load(testing::Finish(testing::TestShip()), "Ship", "Ship.glb");
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 60, -60});
        cam->transform()->SetEulerAngles({45, 0, 0});
        cam->AddComponent<Camera>();
        auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->transform()->SetEulerAngles({50, -30, 0});
        GameObject* sea = GameObject::Create("Sea");
        sea->transform()->SetLocalScale({20, 1, 20});
        auto* r = sea->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Primitive("Plane");
        for (int i = 0; i < 120; ++i) {
            // Twelve ships a row, ten rows, 8 apart and centred on the origin: x runs from -44 to
            // 44, z from -36 to 36. Ship 13 lands at x = -36, z = -28; i / 12 must stay an integer
            // division to give whole rows.
            const Vector3 at{static_cast<float>(i % 12) * 8.0f - 44.0f, 0,
                             static_cast<float>(i / 12) * 8.0f - 36.0f};
            GameObject* ship = Template::Instantiate(proto.get(), at, Quaternion{});
            clips.push_back(ship->GetComponent<Animation>());
        }
    }
};

void BM_SceneFrame_NullBackend_120Models(benchmark::State& state) {
    Fleet f;
    NullBackend backend;
    backend.Init(1920, 1080, "bench");
    // Kept outside the loop so that iterations refill one record.
    FrameDraws frame;
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        Renderer::BuildFrame(frame, 1920, 1080);
        backend.Draw(frame);
        benchmark::DoNotOptimize(backend.stats());
    }
    state.counters["draws"] = backend.stats().meshDraws;
    // Averaged over all iterations, the first included: 50 allocations in the first frame and none
    // later would show as 0.05 after 1000 frames.
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SceneFrame_NullBackend_120Models)->Unit(benchmark::kMicrosecond);

void BM_SceneFrame_DrawCopyBaseline(benchmark::State& state) {
    Fleet f;
    FrameDraws frame;
    Renderer::BuildFrame(frame, 1920, 1080);
    const CameraPass& p = frame.passes[0];
    std::vector<MeshDraw> all(p.meshes);
    // Opaque and blended draws sit in separate lists; joining them makes the copy cover both.
    all.insert(all.end(), p.transparent.begin(), p.transparent.end());
    std::vector<MeshDraw> copy(all.size());
    for (auto _ : state) {
        std::memcpy(static_cast<void*>(copy.data()), all.data(), all.size() * sizeof(MeshDraw));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SceneFrame_DrawCopyBaseline)->Unit(benchmark::kMicrosecond);

void BM_SceneFrame_OpenGl_1920x1080(benchmark::State& state) {
    Fleet f;
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(1920, 1080, "bench")) {
        // Without a display the benchmark is reported as skipped with this reason, and the return
        // keeps an uninitialised backend from drawing.
        state.SkipWithError(("no display: " + gl.lastError()).c_str());
        return;
    }
    FrameDraws frame;
    for (auto _ : state) {
        Renderer::BuildFrame(frame, gl.width(), gl.height());
        gl.Draw(frame);  // ends with glFinish: the time includes the drawing
    }
    state.counters["draws"] = gl.stats().meshDraws;
}
// Wall time decides the iterations, since waiting for the GPU uses little CPU; the CPU column
// covers the whole process, driver threads included.
BENCHMARK(BM_SceneFrame_OpenGl_1920x1080)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_AnimationSample_120Models(benchmark::State& state) {
    Fleet f;
    float t = 0.0f;
    for (auto _ : state) {
        // Moves the sample point on each pass and wraps it below 2 seconds: 1.996 + 0.016 becomes
        // 0.012. The engine's clock plays no part.
        t = std::fmod(t + 0.016f, 2.0f);
        for (Animation* a : f.clips) a->SampleAt("Idle", t);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnimationSample_120Models)->Unit(benchmark::kMicrosecond);

// Baseline: the same per-model work (one position lerp, one rotation slerp) on plain arrays.
void BM_AnimationSample_HandLerpBaseline(benchmark::State& state) {
    // Seven floats a model: three for position, four for rotation. Only the components that change
    // are written.
    std::vector<float> out(120 * 7);
    float t = 0.0f;
    for (auto _ : state) {
        t = std::fmod(t + 0.016f, 2.0f);
        const float p = t / 2.0f;
        for (std::size_t i = 0; i < 120; ++i) {
            out[i * 7 + 1] = 2.0f + 2.0f * p;
            // acos(0.7071) is 45 degrees, the half-angle of a quarter turn. Starting from no
            // rotation, the slerp reduces to one sine and one cosine: at t = 1, p is 0.5 and th
            // 22.5 degrees, giving about 0.383 and 0.924.
            const float th = std::acos(0.70710678f) * p;
            out[i * 7 + 4] = std::sin(th);
            out[i * 7 + 6] = std::cos(th);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnimationSample_HandLerpBaseline)->Unit(benchmark::kMicrosecond);

void BM_GlbLoad(benchmark::State& state) {
    RenderComponents::RegisterAll();
    const std::string bytes = testing::Finish(testing::TestShip());
    // The returned model is destroyed within the iteration, so the time covers freeing it as well
    // as parsing.
    for (auto _ : state) benchmark::DoNotOptimize(GltfModel::Load(bytes, "Ship", "Ship.glb"));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_GlbLoad)->Unit(benchmark::kMicrosecond);

void BM_GlbLoad_CopyBaseline(benchmark::State& state) {
    const std::string bytes = testing::Finish(testing::TestShip());
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_GlbLoad_CopyBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
