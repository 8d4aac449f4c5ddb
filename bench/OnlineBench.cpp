// Online battles of real clients: a room of three headless clients through the test lobby, center
// server and relay (the battle harness), one battle-minute of 1,800 logic frames with every hero
// sailing the wander pattern, at no loss and at 25% loss. The figures are the harness's: each
// client's CPU time over its whole run (start, harbour, battle, back) per battle-minute, and the
// worst delay of a logic frame behind the relay's schedule. The manual time is the harness's wall
// time. NAVAL_BENCH_PROGRAM names another build of the client (a build before a change, side by
// side); by default it is the one built with this benchmark.
//
// Beside it, the baseline: the room's battle alone (its war level and room, the own hero sailing
// the same pattern, robots in the other seats), stepped in this process without relay, lobby or
// harbour and hashed every frame as the clients' traces hash it, once back to back and once at
// the relay's pace with the thread asleep between frames, and once back to back with the caches
// emptied between frames. The paced run over the back-to-back one is what sleeping and waking for
// every frame costs on this machine (the same work, on caches that other work refilled
// meanwhile); the room's figure over the paced one is the client's own. Beside the process's CPU,
// the thread's CPU inside the frames alone: where the paced run's cost lies, in the frames' work or
// in going to sleep and waking. The heap is kept on huge pages as the client keeps it; beside the
// figures, the process's resident memory and its part on huge pages at the last frame.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <ctime>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CacheEviction.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "platform/engine/Debug.h"
#include "platform/memory/HotText.h"
#include "platform/memory/HugePageHeap.h"
#include "platform/memory/HugePageText.h"

namespace naval {
namespace {

const char* Program() {
    const char* other = std::getenv("NAVAL_BENCH_PROGRAM");
    return other != nullptr && *other != '\0' ? other : NAVAL_PROGRAM;
}

// The number after "name=" in the harness's line; negative when missing.
double Field(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return -1.0;
    return std::strtod(line.c_str() + at + key.size(), nullptr);
}

void BM_OnlineRoomOf3_ClientCpuPerBattleMinute(benchmark::State& state) {
    const double loss = static_cast<double>(state.range(0)) / 100.0;
    const std::string command = std::string(NAVAL_SOURCE_DIR) + "/tools/battle-harness/battle_harness.py --naval '" +
                                Program() + "' --data '" + NAVAL_SOURCE_DIR + "/data' --clients 3 " +
                                "--battle-frames 1800 --loss " + std::to_string(loss) + " 2>&1";
    double cpu = 0.0, delay = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) {
            state.SkipWithError("the harness did not start");
            break;
        }
        std::string line, summary;
        char chunk[4096];
        while (std::fgets(chunk, sizeof chunk, out) != nullptr) {
            line += chunk;
            if (line.empty() || line.back() != '\n') continue;
            if (line.starts_with("clients=")) summary = line;
            line.clear();
        }
        const int status = pclose(out);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0 || summary.find(" identical=yes ") == std::string::npos) {
            state.SkipWithError(("the room failed: " + summary).c_str());
            break;
        }
        cpu += Field(summary, "cpu_ms_per_client_minute");
        delay = std::max(delay, Field(summary, "worst_frame_delay_ms"));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_client_minute"] = n > 0 ? cpu / n : 0.0;
    state.counters["worst_frame_delay_ms"] = delay;
}
BENCHMARK(BM_OnlineRoomOf3_ClientCpuPerBattleMinute)
    ->Arg(0)
    ->Arg(25)
    ->ArgName("loss_percent")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The war level and room id the test lobby gives the harness's room of 3.
constexpr int kRoomWarLevel = 4;
constexpr uint32_t kRoomId = 4000000000u;

// CPU time of the whole process (every thread), seconds.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// This thread's CPU time, seconds.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Resident and huge-page-backed anonymous memory of this process, MiB (0 where unknown).
void ResidentMiB(double& resident, double& huge) {
    resident = huge = 0.0;
    std::FILE* f = std::fopen("/proc/self/smaps_rollup", "re");
    if (f == nullptr) return;
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        unsigned long long kb = 0;
        if (std::sscanf(line, "Rss: %llu kB", &kb) == 1) resident = static_cast<double>(kb) / 1024.0;
        if (std::sscanf(line, "AnonHugePages: %llu kB", &kb) == 1) huge = static_cast<double>(kb) / 1024.0;
    }
    std::fclose(f);
}

// 0: back to back; 1: at the relay's pace; 2: back to back, the caches emptied between frames;
// 3: at the relay's pace, waiting awake on the clock (a measurement, not a client: it tells what the
// frames cost once the thread has slept from what they cost on a thread that never idles; the wait
// is left out of the CPU). Beside them, at the relay's pace, what might give the woken thread its
// warm frames back: 4: the thread kept on the core it starts on; 5: 100 us awake on the clock after
// each wake, before the frame (counted); 6: one read of every 4 KiB page of the code at each wake
// (counted); 7: the code moved onto huge pages (for the rest of the process: registered last);
// 8: the hot code read back at each wake as the client reads it, on every other wake only, so that
// frames with and without it alternate under the same conditions (beside the totals, the mean
// frame of each kind and the reading's own cost, counted).
void BM_OnlineRoomOf3_BattleAlone(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof cores, &cores);
    if (mode == 4) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    if (mode == 7) state.counters["huge_code_mib"] = static_cast<double>(HugePageText::Remap()) / (1 << 20);
    std::uintptr_t codeBegin = 0, codeEnd = 0;
    HugePageText::CodeSegment(codeBegin, codeEnd);
    const bool paced = mode == 1 || mode >= 4;
    std::uintptr_t hotBegin = 0, hotEnd = 0;
    HotText::Range(hotBegin, hotEnd);
    if (mode == 8 && hotBegin == hotEnd) {
        state.SkipWithError("this build marks no hot code");
        return;
    }

    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / Global::FrameRate));
    Debug::SetConsoleEcho(false);
    double cpu = 0.0, frames = 0.0, inFrames = 0.0, resident = 0.0, huge = 0.0;
    // Mode 8: the frames after a wake with the code read back and after one without, and the reading.
    bool warmed = false;
    double warmedCpu = 0.0, coldCpu = 0.0, warmedFrames = 0.0, coldFrames = 0.0, readingCpu = 0.0;
    // The heap as the client keeps it: its blocks kept in it, marked for huge pages once the
    // battle is loaded, its growth marked at every frame.
    HugePageHeap::Process().Prepare();
    for (auto _ : state) {
        ScriptedInput wander(ScriptedInput::Wander());
        HeadlessBattleOptions o;
        o.warLevel = kRoomWarLevel;
        o.roomId = kRoomId;
        o.frames = 1800;
        o.input = &wander;
        o.dataDir = std::filesystem::path(NAVAL_SOURCE_DIR) / "data";
        // From the first frame on: the start is not part of a battle-minute.
        double before = 0.0, frameStart = 0.0;
        uint32_t rendered = 0;
        auto next = std::chrono::steady_clock::now();
        o.onStart = [&] {
            HugePageHeap::Process().Mark();
            before = ProcessCpuSeconds();
            next = std::chrono::steady_clock::now();
            frameStart = ThreadCpuSeconds();
        };
        o.onRendered = [&] {
            HugePageHeap::Process().Follow();
            if (++rendered == o.frames) ResidentMiB(resident, huge);
            const double frameCpu = ThreadCpuSeconds() - frameStart;
            inFrames += frameCpu;
            if (mode == 8) {
                (warmed ? warmedCpu : coldCpu) += frameCpu;
                (warmed ? warmedFrames : coldFrames) += 1.0;
            }
            if (paced) {
                next += period;
                std::this_thread::sleep_until(next);
                if (mode == 5) {
                    const auto awake = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
                    while (std::chrono::steady_clock::now() < awake) {
                    }
                } else if (mode == 8) {
                    warmed = rendered % 2 == 0;
                    if (warmed) {
                        const double readStart = ThreadCpuSeconds();
                        HotText::Warm();
                        readingCpu += ThreadCpuSeconds() - readStart;
                    }
                } else if (mode == 6) {
                    uint64_t sum = 0;
                    for (std::uintptr_t at = codeBegin; at < codeEnd; at += 4096)
                        sum += *reinterpret_cast<const volatile uint8_t*>(at);
                    benchmark::DoNotOptimize(sum);
                }
            } else if (mode == 2) {
                const double evictStart = ProcessCpuSeconds();
                bench::EvictCaches();
                before += ProcessCpuSeconds() - evictStart;
            } else if (mode == 3) {
                next += period;
                const double waitStart = ProcessCpuSeconds();
                while (std::chrono::steady_clock::now() < next) {
                }
                before += ProcessCpuSeconds() - waitStart;
            }
            frameStart = ThreadCpuSeconds();
        };
        const HeadlessBattleResult r = RunHeadlessBattle(o);
        if (!r.started) {
            state.SkipWithError("the battle did not start");
            break;
        }
        cpu += ProcessCpuSeconds() - before;
        frames += r.frames;
    }
    if (mode == 4) sched_setaffinity(0, sizeof cores, &cores);
    state.counters["cpu_ms_per_battle_minute"] = frames > 0 ? 1000.0 * cpu / (frames / 1800.0) : 0.0;
    if (mode == 8) {
        state.counters["hot_code_kib"] = static_cast<double>(hotEnd - hotBegin) / 1024.0;
        state.counters["frame_after_reading_us"] = 1e6 * warmedCpu / std::max(1.0, warmedFrames);
        state.counters["frame_without_us"] = 1e6 * coldCpu / std::max(1.0, coldFrames);
        state.counters["reading_us"] = 1e6 * readingCpu / std::max(1.0, warmedFrames);
    }
    state.counters["in_frames_ms_per_battle_minute"] = frames > 0 ? 1000.0 * inFrames / (frames / 1800.0) : 0.0;
    // At the last frame of the last run.
    state.counters["resident_mib"] = resident;
    state.counters["anon_huge_mib"] = huge;
}
BENCHMARK(BM_OnlineRoomOf3_BattleAlone)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(8)
    ->Arg(7)
    ->ArgName("mode")
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

// What this machine charges a thread that sleeps between frames at the relay's pace, without a
// battle: each wake reads `lines` cache lines of a 64 MB block, at the same places every frame (a
// fixed working set, as a battle's state is), one after another or each found through the one before
// (a walk through objects). A sleeping client cannot cost less than this for the lines its frame
// reads, however warm the same frames run back to back.
void BM_PacedWakeFloor(benchmark::State& state) {
    const auto lines = static_cast<size_t>(state.range(0));
    const bool chained = state.range(1) != 0;
    constexpr int kFrames = 600;
    constexpr size_t kBlockLines = (size_t{64} << 20) / 64;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / Global::FrameRate));
    // Each line holds the index of the next line of the walk in its first word.
    std::vector<uint64_t> block(kBlockLines * 8);
    std::vector<uint32_t> places(lines);
    uint64_t x = 0x9e3779b97f4a7c15ULL;
    for (auto& p : places) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        p = static_cast<uint32_t>(x % kBlockLines);
    }
    for (size_t i = 0; i + 1 < lines; ++i) block[size_t{places[i]} * 8] = places[i + 1];
    double cpu = 0.0;
    uint64_t sum = 0;
    for (auto _ : state) {
        auto next = std::chrono::steady_clock::now();
        const double before = ProcessCpuSeconds();
        for (int f = 0; f < kFrames; ++f) {
            next += period;
            std::this_thread::sleep_until(next);
            if (lines == 0) continue;
            if (chained) {
                uint64_t at = places[0];
                for (size_t i = 0; i < lines; ++i) at = block[at * 8];
                sum += at;
            } else {
                for (const uint32_t p : places) sum += block[size_t{p} * 8];
            }
        }
        cpu += ProcessCpuSeconds() - before;
    }
    benchmark::DoNotOptimize(sum);
    const double minutes = static_cast<double>(state.iterations()) * kFrames / 1800.0;
    state.counters["cpu_ms_per_battle_minute"] = minutes > 0 ? 1000.0 * cpu / minutes : 0.0;
    state.counters["us_per_frame"] = minutes > 0 ? 1e6 * cpu / (minutes * 1800.0) : 0.0;
}
BENCHMARK(BM_PacedWakeFloor)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({4500, 0})
    ->Args({4500, 1})
    ->ArgNames({"lines", "chained"})
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace naval
