// The replay viewer's seek: a 20-minute recording (36,000 frames of the single-player test room)
// held open, and a seek backwards to a frame, which plays the battle again from its start to that
// frame, headless; beside it a seek forwards by ten seconds, which steps on. The battle of the
// test room ends by a fallen base after some 14,000 frames, so the fixture's bases cannot fall
// (in the live battle and in every playback alike): the battle goes on to 20 minutes with its
// heroes, soldiers and towers at work. Each seek is checked against the live battle's hash.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/replay/ReplayRun.h"
#include "battle/loop/replay/ReplaySession.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/Debug.h"

namespace naval {
namespace {

constexpr uint32_t kFrames = 36000;

std::filesystem::path SeekFolder() {
    return std::filesystem::temp_directory_path() / "naval-replay-seek-bench";
}

std::filesystem::path DataDir() {
    return std::filesystem::path(NAVAL_SOURCE_DIR) / "data";
}

// Every base of the battle stays afloat (after every frame, before the next can sink one).
void HoldBases() {
    WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    if (roles == nullptr) return;
    for (int32_t index : roles->GetRoleList()) {
        WarRole* role = roles->GetWarRole(index);
        Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
        if (unit != nullptr && unit->SubType() == UnitSubType::Base) unit->CannotDead = true;
    }
}

const BattleRunResult& LongRecording() {
    static const BattleRunResult live = [] {
        Debug::SetConsoleEcho(false);
        std::filesystem::remove_all(SeekFolder());
        Global::SetFilesPath(SeekFolder().string());
        BattleRunOptions o;
        // A networked battle's first steps run no frame: these steps record every frame.
        o.steps = kFrames + 2;
        o.dataDir = DataDir();
        o.onFrame = [](uint32_t) { HoldBases(); };
        ScriptedInput wander(ScriptedInput::Wander());
        return RunRecordedBattle(o, 2026, &wander);
    }();
    return live;
}

ReplaySession& OpenSession() {
    static ReplaySession session([] {
        ReplaySessionOptions o;
        o.file = LongRecording().replayFile;
        o.dataDir = DataDir();
        o.onFrame = [](uint32_t) { HoldBases(); };
        return o;
    }());
    if (!session.IsOpen()) session.Open();
    return session;
}

bool SameAsLive(const ReplaySession& session) {
    const BattleRunResult& live = LongRecording();
    return session.Frame() > 0 && session.Frame() <= live.hashes.size() &&
           BattleState::FrameHash() == live.hashes[session.Frame() - 1];
}

// From the last frame back to frame `range(0)`: the battle is played again from its start.
void BM_ReplaySeek(benchmark::State& state) {
    ReplaySession& session = OpenSession();
    const auto target = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        session.SeekTo(session.Length());
        state.ResumeTiming();
        session.SeekTo(target);
        // The one hash taken is within the figure (it is short beside the seek).
        if (session.Frame() != target || !SameAsLive(session)) {
            state.SkipWithError("the frame sought differs from the live battle's");
            break;
        }
    }
    state.counters["recorded_frames"] = session.Length();
    state.counters["frame"] = target;
}
// From frame 2 on: the live battle took its first frame's hash before it held the bases.
BENCHMARK(BM_ReplaySeek)
    ->Arg(2)
    ->Arg(kFrames / 4)
    ->Arg(kFrames / 2)
    ->Arg(kFrames * 3 / 4)
    ->Arg(kFrames - 1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Ten seconds on from the middle: the battle steps on.
void BM_ReplaySeekForward10s(benchmark::State& state) {
    ReplaySession& session = OpenSession();
    for (auto _ : state) {
        state.PauseTiming();
        session.SeekTo(kFrames / 2);
        state.ResumeTiming();
        session.SeekTo(kFrames / 2 + 300);
        if (!SameAsLive(session)) {
            state.SkipWithError("the frame sought differs from the live battle's");
            break;
        }
    }
}
BENCHMARK(BM_ReplaySeekForward10s)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace naval
