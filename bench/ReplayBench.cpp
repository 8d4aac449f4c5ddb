// Replays: a 20-minute recording (36,000 frames of the single-player test room,
// ten heroes and the lanes) played headless at max speed, beside the same
// battle run live through the in-process relay; and the main thread's cost of
// handing one frame to the replay writer (encoding and one short lock), with
// its heap allocations.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "AllocationCounter.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/RecordedFrameSource.h"
#include "battle/loop/replay/LockStepReplayFile.h"
#include "battle/loop/replay/ReplayFile.h"
#include "battle/loop/replay/ReplayRun.h"
#include "platform/engine/Debug.h"

namespace naval {
namespace {

constexpr uint32_t kFrames = 36000;

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "naval-replay-bench";
}

BattleRunOptions Options() {
    BattleRunOptions o;
    o.steps = kFrames + 2;
    o.dataDir = std::filesystem::path(NAVAL_SOURCE_DIR) / "data";
    return o;
}

// Recorded once per process: the live run is the baseline beside the playback.
const BattleRunResult& Recording() {
    static const BattleRunResult live = [] {
        Debug::SetConsoleEcho(false);
        std::filesystem::remove_all(BenchFolder());
        Global::SetFilesPath(BenchFolder().string());
        ScriptedInput wander(ScriptedInput::Wander());
        return RunRecordedBattle(Options(), 2026, &wander);
    }();
    return live;
}

// CPU time of the whole process (every thread: the battle's and the replay writer's), seconds.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// The CPU column counts every thread of the process; cpu_s_per_battle_minute is the same per
// 1,800 logic frames played.
void BM_LiveBattle20Minutes(benchmark::State& state) {
    double cpu = 0.0, frames = 0.0;
    for (auto _ : state) {
        ScriptedInput wander(ScriptedInput::Wander());
        const std::filesystem::path files = BenchFolder() / "live";
        Global::SetFilesPath(files.string());
        const double before = ProcessCpuSeconds();
        const BattleRunResult r = RunRecordedBattle(Options(), 2026, &wander);
        cpu += ProcessCpuSeconds() - before;
        frames += r.frames;
        state.counters["frames"] = r.frames;
    }
    state.counters["cpu_s_per_battle_minute"] = frames > 0 ? cpu / (frames / 1800.0) : 0.0;
}
BENCHMARK(BM_LiveBattle20Minutes)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Played as a viewer plays it: the state hash of one frame only, the live run's last, taken as
// that frame ends (as the live run took it) and checked against the live run's.
void BM_Replay20MinutesAtMaxSpeed(benchmark::State& state) {
    const BattleRunResult& live = Recording();
    BattleRunOptions o = Options();
    o.hashEveryFrame = false;
    const uint32_t lastFrame = live.frameNumbers.empty() ? 0 : live.frameNumbers.back();
    std::optional<uint64_t> lastHash;
    o.onFrame = [&](uint32_t frame) {
        if (frame == lastFrame) lastHash = BattleState::FrameHash();
    };
    for (auto _ : state) {
        lastHash.reset();
        const BattleRunResult r = RunReplay(o, {.file = live.replayFile, .seat = 0, .speed = 0});
        if (live.hashes.empty() || !lastHash || *lastHash != live.hashes.back() || r.frames != live.frames)
            state.SkipWithError("the playback differs from the live battle");
        state.counters["frames"] = r.frames;
    }
}
BENCHMARK(BM_Replay20MinutesAtMaxSpeed)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with the whole-state hash of every frame compared (what the trace tools do).
void BM_Replay20MinutesHashingEveryFrame(benchmark::State& state) {
    const BattleRunResult& live = Recording();
    for (auto _ : state) {
        const BattleRunResult r = RunReplay(Options(), {.file = live.replayFile, .seat = 0, .speed = 0});
        if (r.hashes != live.hashes) state.SkipWithError("the playback differs from the live battle");
        state.counters["frames"] = r.frames;
    }
}
BENCHMARK(BM_Replay20MinutesHashingEveryFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReplayWriterFrame(benchmark::State& state) {
    const std::filesystem::path file = BenchFolder() / "writer.bin";
    std::filesystem::create_directories(BenchFolder());
    std::filesystem::remove(file);
    // Ten seats, one of them steering with a skill event.
    std::vector<std::vector<std::vector<uint8_t>>> seats(10);
    seats[0] = {{0, 5, 0}, {2, 2, 0, 0xa6, 0xff, 0, 0}};
    for (size_t s = 1; s < seats.size(); ++s) seats[s] = {{static_cast<uint8_t>(s), 3, 0}};
    const cs_relay::CSFrame frame = RecordedFrameSource::MakeFrame(0, seats);
    LockStepReplayFile writer(file);
    std::vector<uint8_t> record;
    uint32_t n = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        record.clear();
        ReplayFile::AppendFrame(frame, n++, record);
        writer.WriteData(record);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    writer.Close();
}
BENCHMARK(BM_ReplayWriterFrame);

}  // namespace
}  // namespace naval
