// The replay viewer's seek, headless: the 20-minute recording (LongReplay.h) held open, and a seek
// backwards to a frame, which plays the battle again from its start to that frame; beside it a
// seek forwards by ten seconds, which steps on. Each seek is checked against the live battle's
// hash.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "LongReplay.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/replay/ReplayRun.h"
#include "battle/loop/replay/ReplaySession.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/Debug.h"

namespace naval {
namespace {

using bench::HoldBases;
using bench::LongRecording;
constexpr uint32_t kFrames = bench::kLongReplayFrames;

ReplaySession& Session() {
    static ReplaySession session([] {
        ReplaySessionOptions o;
        o.file = LongRecording().replayFile;
        o.dataDir = bench::SourceData();
        o.onFrame = [](uint32_t) { HoldBases(); };
        return o;
    }());
    return session;
}

ReplaySession& OpenSession() {
    ReplaySession& session = Session();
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

void bench::CloseHeadlessSeekSession() {
    Session().Close();
}

}  // namespace naval
