// The replay viewer's seek with the battle shown: the 20-minute recording (LongReplay.h) in the
// viewer's battle scene (its HUD, role view, minimap, bars, effects and sounds, on the null
// render and sound backends), a seek from the last frame back to a frame and the first frame
// drawn after it. Each seek is checked against the live battle's hash.

#include <benchmark/benchmark.h>

#include <memory>

#include "BattleWiring.h"
#include "LongReplay.h"
#include "ReplayViewerScene.h"
#include "app/testing/AppStatics.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/replay/ReplaySession.h"
#include "lobby/commands/LobbyCommands.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Screen.h"

namespace naval {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct ShownReplay {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ReplaySession> session;
    NullBackend backend;

    explicit ShownReplay(bool standAside = true) {
        const BattleRunResult& live = bench::LongRecording();
        bench::CloseHeadlessSeekSession();
        engine = std::make_unique<Engine>(EngineConfig{bench::SourceData()});
        AudioSystem::Install(nullptr);
        Screen::SetResolution(kWidth, kHeight);
        RenderComponents::RegisterAll();
        InstallLobbyCommands();
        InstallLocalBattleHud(engine->sceneManager());
        SetBattleViewShown(true);
        backend.Init(kWidth, kHeight, "bench");
        ReplaySessionOptions o;
        o.file = live.replayFile;
        o.dataDir = bench::SourceData();
        o.onFrame = [](uint32_t) { bench::HoldBases(); };
        ShowReplayBattle(o, {});
        o.standAside = standAside;
        session = std::make_unique<ReplaySession>(o);
        session->Open();
    }
    ~ShownReplay() {
        session.reset();
        engine->sceneManager().Shutdown();
        SetBattleViewShown(false);
        // The client's start-up statics back as they were, for whatever runs after.
        testing::ResetAppStatics();
        engine.reset();
    }
    ShownReplay(const ShownReplay&) = delete;
    ShownReplay& operator=(const ShownReplay&) = delete;
    void Draw() {
        engine->Tick(0.0f);
        Renderer::RenderFrame(backend, kWidth, kHeight);
    }
};

// From the last frame back to frame `range(0)`: the battle is played again from its start headless
// and shown at the frame sought.
void BM_ReplaySeekShown(benchmark::State& state) {
    // Each figure opens the replay in a client of its own and closes it again.
    ShownReplay shown;
    ReplaySession& session = *shown.session;
    const auto target = static_cast<uint32_t>(state.range(0));
    const BattleRunResult& live = bench::LongRecording();
    for (auto _ : state) {
        state.PauseTiming();
        session.SeekTo(session.Length());
        shown.Draw();
        state.ResumeTiming();
        session.SeekTo(target);
        shown.Draw();
        if (session.Frame() != target || session.Frame() > live.hashes.size() ||
            BattleState::FrameHash() != live.hashes[session.Frame() - 1]) {
            state.SkipWithError("the frame sought differs from the live battle's");
            break;
        }
    }
    state.counters["frame"] = target;
    state.counters["recorded_frames"] = session.Length();
}
BENCHMARK(BM_ReplaySeekShown)
    ->Arg(2)
    ->Arg(bench::kLongReplayFrames / 2)
    ->Arg(bench::kLongReplayFrames - 1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Opening the viewer: the recording opened in the viewer's scene, scanned whole for the bar's
// marks, and its first frame drawn. Argument 1 plays the scan with the shown content aside, as the
// viewer does; 0 plays it shown.
void BM_ReplayOpenAndScanShown(benchmark::State& state) {
    bench::LongRecording();
    size_t marks = 0;
    for (auto _ : state) {
        ShownReplay shown(state.range(0) != 0);
        marks = shown.session->Scan().size();
        shown.Draw();
        if (shown.session->Frame() != 0 || marks == 0) {
            state.SkipWithError("the scan found no mark or left the battle past its start");
            break;
        }
    }
    state.counters["marks"] = static_cast<double>(marks);
}
BENCHMARK(BM_ReplayOpenAndScanShown)->Arg(1)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace naval
