// The battle loop: one logic frame of the sandbox battle (hero 1001 under a
// wandering joystick, soldier 200 and tower 102 of the other side) driven by
// the scene driver, per frame and with the heap allocations of a steady frame;
// one logic frame of the local battle of war level 1 (ten heroes, every one
// steered by an input record each frame, and the lanes' soldiers); the
// whole-state hash of a frame of that battle; and the catch-up of a backlog of
// more than 30,000 frames, 32 logic frames in one fixed step of the lockstep
// driver; and the hash and a frame with the caches emptied first, as an online client finds them
// after sleeping. As in a battle, every fixed step is followed by a rendered frame
// (untimed), where the objects destroyed during the step go.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <ctime>

#include <string>
#include <string_view>
#include <vector>

#include <chrono>
#include <thread>

#include <algorithm>

#include <cstdlib>

#include "AllocationCounter.h"
#include "CacheEviction.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/CollectingTap.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/RoleCreation.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"

namespace naval {
namespace {

// The sandbox's three roles in a room of one player.
class SandboxSetUp final : public IRoomSetUp {
  public:
    bool StartFunction() override {
        TeaMemberInfo self;
        self.PlayerId = 16;
        if (!room_.SetData(16, 7, 1, {self}, {})) return false;
        LockStepTools::SetPlayerInfo(&room_);
        return Init();
    }
    bool Init() override {
        const auto make = [](WarRoleOwn own, WarRoleType type, int32_t unit, Vector2d at, int32_t player) {
            RoleCreation c;
            c.own = own;
            c.type = type;
            c.roleId = unit;
            c.position = at;
            c.playerId = player;
            c.protagonist = player == 16;
            RoleFactory::CreatRole(c);
        };
        make(WarRoleOwn::RedTeam, WarRoleType::Hero, 1001, {}, 16);
        make(WarRoleOwn::BlueTeam, WarRoleType::Soldier, 200, {FInt(10), FInt::Zero}, -1);
        make(WarRoleOwn::BlueTeam, WarRoleType::Soldier, 102, {FInt(20), FInt(5)}, -1);
        return true;
    }

  private:
    RoomInformation room_;
};

void UseSourceData() {
    setenv("NAVAL_SOURCE_DIR", NAVAL_SOURCE_DIR, 0);
}

void BM_SandboxLogicFrame(benchmark::State& state) {
    UseSourceData();
    SandboxSetUp setUp;
    SceneObjSprite::SetRoomSetUp(&setUp);
    ScriptedInput input(ScriptedInput::Wander());
    {
        testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
        world.Start();
        world.Step(300);  // past the start-up actions
        uint64_t allocations = 0;
        int64_t frames = 0;
        for (auto _ : state) {
            const uint64_t before = bench::AllocationCount();
            world.engine->FixedStep();
            allocations += bench::AllocationCount() - before;
            ++frames;
            state.PauseTiming();
            world.engine->Tick(0.0f);
            state.ResumeTiming();
        }
        state.counters["us_per_frame"] = benchmark::Counter(
            static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    SceneObjSprite::SetRoomSetUp(nullptr);
}
// The level's soldier waves keep coming while nothing fights them yet, so the
// frame is timed over a fixed window (frames 300 to 1,200) rather than a growing battle.
BENCHMARK(BM_SandboxLogicFrame)->Iterations(900);

// Every seat of the room steers its hero: one record per seat and frame, each wandering its own way.
class EverySeatInput final : public IBattleInput {
  public:
    void UpdateFunction() override {
        SceneObjSprite* scene = SceneObjSprite::Instance();
        const IRoomInformation* room = LockStepTools::roomInformation();
        if (scene == nullptr || room == nullptr) return;
        for (size_t seat = 0; seat < room->AllPlayerId().size(); ++seat) {
            HandleClass h;
            h.dirParam.playerIndex = static_cast<uint8_t>(seat);
            h.dirParam.Dir = static_cast<uint16_t>(1 + (step_ / 15 + seat * 3) % 16);
            scene->AllPlayerHandleList.push_back(h);
        }
        ++step_;
    }

  private:
    uint32_t step_ = 0;
};

double ThreadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

// This thread's page faults so far: a frame that first touches new heap pays for them in CPU time.
long ThreadPageFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt + u.ru_majflt;
}

// The roles a frame starts with, coarsely: a frame that creates, removes, kills or revives a role
// changes it.
struct RoleMembership {
    size_t roles = 0, heroes = 0, red = 0, blue = 0, neutral = 0, dead = 0;
    int32_t last = 0;
    static RoleMembership Now() {
        const WarRoleMgr& m = WarRoleMgr::GetInstance();
        RoleMembership r{m.GetRoleList().size(),
                         m.GetHeroList().size(),
                         m.GetRedRoleList().size(),
                         m.GetBlueRoleList().size(),
                         m.GetNeutralRoleList().size(),
                         0,
                         m.GetRoleList().empty() ? 0 : m.GetRoleList().back()};
        for (const auto& [index, role] : m.Roles())
            if (role != nullptr && role->GetUnit() != nullptr && role->GetUnit()->Dead()) ++r.dead;
        return r;
    }
    bool operator==(const RoleMembership&) const = default;
};

// The timed frames of the benchmarks below go through this, which a profiler can collect alone
// (callgrind --toggle-collect='naval::(anonymous namespace)::SingleFrame*' with one benchmark).
[[gnu::noinline]] void SingleFrame(testing::LoopWorld& world) {
    world.engine->FixedStep();
}

// Frames from the argument on: 300 is past the start-up actions and a lane wave; 7,500 (four
// minutes ten) has every wave, the flank fleets and the monster camps out. The worst frame is
// given twice: on the wall clock, which a loaded machine's preemption inflates, and on this
// thread's CPU clock, which is the frame's own cost. Allocations are given over all frames and
// over the frames that neither create, remove, kill nor revive a role (a wave's spawn, a death):
// the mean, the median and how many frames allocate at all. Under NAVAL_BENCH_ALLOC_SITES the
// call stacks of the latter frames' allocations are listed at exit.
void BM_LocalBattleLogicFrame(benchmark::State& state) {
    UseSourceData();
    EverySeatInput input;
    testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
    world.Start();
    world.Step(static_cast<int>(state.range(0)));
    int64_t frames = 0;
    std::vector<double> each, cpu;
    std::vector<uint64_t> allocs, steadyAllocs;
    each.reserve(static_cast<size_t>(state.max_iterations));
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    allocs.reserve(static_cast<size_t>(state.max_iterations));
    steadyAllocs.reserve(static_cast<size_t>(state.max_iterations));
    size_t roles = 0;
    for (auto _ : state) {
        {
            const RoleMembership membership = RoleMembership::Now();
            bench::SiteWindow sites;
            const uint64_t before = bench::AllocationCount();
            const double cpuStart = ThreadCpuMicros();
            const auto start = std::chrono::steady_clock::now();
            SingleFrame(world);
            each.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            cpu.push_back(ThreadCpuMicros() - cpuStart);
            const uint64_t made = bench::AllocationCount() - before;
            allocs.push_back(made);
            if (RoleMembership::Now() == membership)
                steadyAllocs.push_back(made);
            else
                sites.Drop();
        }
        roles = std::max(roles, WarRoleMgr::GetInstance().GetRoleList().size());
        ++frames;
        state.PauseTiming();
        world.engine->Tick(0.0f);
        state.ResumeTiming();
    }
    std::sort(each.begin(), each.end());
    std::sort(cpu.begin(), cpu.end());
    if (!each.empty()) {
        state.counters["median_us"] = each[each.size() / 2];
        state.counters["worst_us"] = each.back();
        state.counters["worst_cpu_us"] = cpu.back();
    }
    state.counters["roles"] = static_cast<double>(roles);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const auto describe = [&state](std::vector<uint64_t>& made, const std::string& suffix) {
        uint64_t total = 0;
        for (const uint64_t n : made) total += n;
        const auto allocating = std::count_if(made.begin(), made.end(), [](uint64_t n) { return n != 0; });
        std::sort(made.begin(), made.end());
        state.counters["allocs_per_frame" + suffix] =
            made.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(made.size());
        state.counters["allocs_median" + suffix] =
            made.empty() ? 0.0 : static_cast<double>(made[made.size() / 2]);
        state.counters["allocating_frames" + suffix] = static_cast<double>(allocating);
    };
    describe(allocs, "");
    state.counters["steady_frames"] = static_cast<double>(steadyAllocs.size());
    describe(steadyAllocs, "_steady");
}
// 900 frames from each start: the first window is the one the sandbox frame uses.
BENCHMARK(BM_LocalBattleLogicFrame)->Arg(300)->Arg(7500)->Iterations(900);

// The same frames at the pace of an online client: after each frame the thread sleeps to the next
// 1/30 s (untimed), as a client waiting for the relay's next frame does, and other processes run
// meanwhile. Beside the figure above it shows what a frame costs when it finds its data out of the
// caches. The median and worst are on this thread's CPU clock.
void BM_LocalBattleLogicFrameAtRealTimePace(benchmark::State& state) {
    UseSourceData();
    EverySeatInput input;
    testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
    world.Start();
    world.Step(static_cast<int>(state.range(0)));
    std::vector<double> cpu;
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const double cpuStart = ThreadCpuMicros();
        world.engine->FixedStep();
        cpu.push_back(ThreadCpuMicros() - cpuStart);
        state.PauseTiming();
        world.engine->Tick(0.0f);
        next += std::chrono::microseconds(33333);
        std::this_thread::sleep_until(next);
        state.ResumeTiming();
    }
    std::sort(cpu.begin(), cpu.end());
    if (!cpu.empty()) {
        state.counters["median_cpu_us"] = cpu[cpu.size() / 2];
        state.counters["worst_cpu_us"] = cpu.back();
    }
}
BENCHMARK(BM_LocalBattleLogicFrameAtRealTimePace)->Arg(300)->Arg(7500)->Iterations(300);

// The worst logic frame of a battle's first minute, on this thread's CPU clock, from the first
// frame on: the start-up actions and the first waves' spawn are inside. Each iteration is a fresh
// battle (set up untimed); the figure is the worst over all of them, with the frame it fell on and
// the page faults it took.
void BM_LocalBattleWorstFrame(benchmark::State& state) {
    UseSourceData();
    const int frames = static_cast<int>(state.range(0));
    double worst = 0.0;
    int worstFrame = 0;
    long worstFaults = 0;
    std::vector<double> cpu;
    cpu.reserve(static_cast<size_t>(frames));
    for (auto _ : state) {
        state.PauseTiming();
        {
            EverySeatInput input;
            testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
            world.Start();
            state.ResumeTiming();
            for (int f = 1; f <= frames; ++f) {
                const long faultsStart = ThreadPageFaults();
                const double cpuStart = ThreadCpuMicros();
                world.engine->FixedStep();
                const double used = ThreadCpuMicros() - cpuStart;
                cpu.push_back(used);
                if (used > worst) {
                    worst = used;
                    worstFrame = f;
                    worstFaults = ThreadPageFaults() - faultsStart;
                }
                state.PauseTiming();
                world.engine->Tick(0.0f);
                state.ResumeTiming();
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::sort(cpu.begin(), cpu.end());
    state.counters["worst_cpu_us"] = worst;
    state.counters["worst_frame"] = worstFrame;
    state.counters["worst_page_faults"] = static_cast<double>(worstFaults);
    if (!cpu.empty()) state.counters["p99_cpu_us"] = cpu[cpu.size() * 99 / 100];
}
BENCHMARK(BM_LocalBattleWorstFrame)->Arg(1800)->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame alone, the frame the worst one falls on: 1 is the battle's first, 10 runs the start-up actions, 12 has the
// robots' first long routes home, 900 spawns the first lane waves, 1434 has the battle's first
// sinking and 1634 its first monster's death (each shows an effect for the first time). Each iteration is a
// fresh battle stepped untimed to the frame before; the frame goes through SingleFrame; the most page faults
// one of them took is given too. Under NAVAL_BENCH_ALLOC_SITES the call stacks of the frame's allocations are
// listed at exit.

void BM_LocalBattleFrameAlone(benchmark::State& state) {
    UseSourceData();
    const int frame = static_cast<int>(state.range(0));
    std::vector<double> cpu;
    uint64_t allocations = 0;
    long faults = 0;
    size_t rolesBefore = 0, rolesAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            EverySeatInput input;
            testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
            world.Start();
            world.Step(frame - 1);
            rolesBefore = WarRoleMgr::GetInstance().GetRoleList().size();
            state.ResumeTiming();
            const uint64_t before = bench::AllocationCount();
            const long faultsStart = ThreadPageFaults();
            const double cpuStart = ThreadCpuMicros();
            {
                const bench::SiteWindow sites;
                SingleFrame(world);
            }
            cpu.push_back(ThreadCpuMicros() - cpuStart);
            faults = std::max(faults, ThreadPageFaults() - faultsStart);
            allocations = bench::AllocationCount() - before;
            state.PauseTiming();
            rolesAfter = WarRoleMgr::GetInstance().GetRoleList().size();
        }
        state.ResumeTiming();
    }
    std::sort(cpu.begin(), cpu.end());
    if (!cpu.empty()) {
        state.counters["median_cpu_us"] = cpu[cpu.size() / 2];
        state.counters["worst_cpu_us"] = cpu.back();
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["page_faults_most"] = static_cast<double>(faults);
    state.counters["roles_made"] = static_cast<double>(rolesAfter) - static_cast<double>(rolesBefore);
}
BENCHMARK(BM_LocalBattleFrameAlone)
    ->Arg(1)
    ->Arg(10)
    ->Arg(12)
    ->Arg(900)
    ->Arg(1434)
    ->Arg(1634)
    ->Iterations(9)
    ->Unit(benchmark::kMicrosecond);

// The whole-state hash of one frame of the full battle (every wave out), what a trace tool
// pays per frame on top of the frame itself; the logic frame runs untimed between hashes so
// that each hash sees a new frame.
void BM_BattleStateHash(benchmark::State& state) {
    UseSourceData();
    EverySeatInput input;
    testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
    world.Start();
    world.Step(static_cast<int>(state.range(0)));
    uint64_t hash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Step();
        state.ResumeTiming();
        hash ^= BattleState::FrameHash();
    }
    benchmark::DoNotOptimize(hash);
}
BENCHMARK(BM_BattleStateHash)->Arg(7500)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The same hash with the caches emptied before each one (untimed): 64 MB written, twice the last
// level. A client online sleeps between frames while other work refills the caches, so its hash
// reads the state from memory; here every line it reads is a miss, and the figure follows how many
// lines it touches rather than how many instructions it runs.
void BM_BattleStateHashFromMemory(benchmark::State& state) {
    UseSourceData();
    EverySeatInput input;
    testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
    world.Start();
    world.Step(static_cast<int>(state.range(0)));
    uint64_t hash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Step();
        bench::EvictCaches();
        state.ResumeTiming();
        hash ^= BattleState::FrameHash();
    }
    benchmark::DoNotOptimize(hash);
}
BENCHMARK(BM_BattleStateHashFromMemory)->Arg(7500)->Iterations(100)->Unit(benchmark::kMicrosecond);

// An online client's frame from memory: the caches emptied (untimed), then one logic frame and
// its hash, as a client that wakes for the relay's next frame runs them.
void BM_LocalBattleFrameAndHashFromMemory(benchmark::State& state) {
    UseSourceData();
    EverySeatInput input;
    testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
    world.Start();
    world.Step(static_cast<int>(state.range(0)));
    uint64_t hash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.engine->Tick(0.0f);
        bench::EvictCaches();
        state.ResumeTiming();
        SingleFrame(world);
        hash ^= BattleState::FrameHash();
    }
    benchmark::DoNotOptimize(hash);
}
BENCHMARK(BM_LocalBattleFrameAndHashFromMemory)->Arg(7500)->Iterations(100)->Unit(benchmark::kMicrosecond);

// Beside it, the mix alone: the values that frame's hash adds at its top level (taken once
// through a tap; each part, folded or not, adds one), mixed one after another as the hash mixes
// them: what the battle's walk costs at the least with every part kept; the rest of the figure
// above is the parts' walks and the reads.
void BM_BattleStateHashMixAlone(benchmark::State& state) {
    UseSourceData();
    EverySeatInput input;
    testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
    world.Start();
    world.Step(static_cast<int>(state.range(0)));
    testing::CollectingTap tap;
    StateHasher tapped(&tap);
    BattleState::Hash(tapped);
    uint64_t hash = 0;
    for (auto _ : state) {
        StateHasher h;
        for (const uint64_t v : tap.values) h.Add(v);
        for (const std::string& t : tap.texts) h.Add(std::string_view(t));
        hash ^= h.Value();
    }
    benchmark::DoNotOptimize(hash);
    state.counters["values"] = static_cast<double>(tap.values.size());
}
BENCHMARK(BM_BattleStateHashMixAlone)->Arg(7500)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_CatchUp32FramesInOneStep(benchmark::State& state) {
    UseSourceData();
    SandboxSetUp setUp;
    SceneObjSprite::SetRoomSetUp(&setUp);
    {
        RoomInformation room;
        TeaMemberInfo self;
        self.PlayerId = 16;
        room.SetData(16, 7, 1, {self}, {});
        testing::LoopWorld world({.noServer = false, .room = &room, .echo = false, .observe = false});
        world.Start();
        world.Step(2);  // everybody ready
        LockStepSDKManager& driver = *world.Driver();
        HandleClass move;
        move.dirParam.Dir = 3;
        int64_t frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // A backlog beyond 30,000 frames: the catch-up row of 32.
            const uint32_t from = driver.StepCount();
            for (uint32_t f = from; f < from + 32; ++f) driver.Frames[f] = Frame{{move}};
            driver.ForeSight = 30001;
            state.ResumeTiming();
            driver.UpdateLogic();
            frames += 32;
        }
        state.SetItemsProcessed(frames);
        state.counters["us_per_step"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    SceneObjSprite::SetRoomSetUp(nullptr);
}
BENCHMARK(BM_CatchUp32FramesInOneStep)->Iterations(30);

}  // namespace
}  // namespace naval
