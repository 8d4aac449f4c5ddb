// A sandbox battle without the battle loop: hero 1001 (red), soldier 200 and
// tower 102 (blue) from the sample data, stepped in creation order for 400
// frames under a script of joystick input and of the pokes that stand in for
// the hits and deaths of the rules above the units. Its per-frame trace is
// compared with a committed golden file (NAVAL_UPDATE_GOLDEN=1 rewrites it),
// and the per-frame state hashes must not depend on the run, on the local
// player's side or on a battle run before it in the same process.
//
// How the golden file's lines come about (frame f is the f-th step, from 0):
// - Construction draws the three AI slots in order, with seed 7: 0 for the hero,
//   9 for the soldier (its AI thinks on steps 9, 19, ...), 6 for the tower.
// - Every unit's first step only ends the initial 1 ms hit stop: key -1, time 0
//   ("stop" is then 1 - 33.33 ms). From the second step the timelines move by whole
//   33 ms ticks, the fraction dropped each tick: keys 3, 6, 9, 13 ... for the 1000 ms
//   idle "N0000" of soldier and tower.
// - The hero's joystick is held from frame 0: the move action "N0010" (600 ms, keys
//   5, 11, 16 ...) starts at once and the body moves 8 world units a second (move
//   speed 600 table units), 1145324616 raw a frame along +y; from frame 60 along
//   (1, 1) normalised, heading 45.24 (the arc tangent's rational approximation).
//   Released at frame 90: idle, no velocity.
// - Frame 100: the hero plays "K0001" (1000 + 200 ms). Its queued link rule is
//   enabled from the action's start, so the first tick fires the two key-0 events
//   (ev=2), queues "A0100" for key 80 (800 ms) and stops without advancing (key -1).
//   The next ticks do not fire those events again. Frame 125's tick passes 800 ms
//   (792 + 33): "A0100" starts with the 25 ms past 800 (t=25, key 3).
// - Frame 130: a 200 ms hit stop: the ticks of frames 130 to 135 stand still
//   (200 - 6 x 33.33... <= 0 ends it in the sixth, which does not advance either).
// - Frame 150: the soldier plays "N0100", which only the public group of unit 1
//   holds ("pub"); at its end (frame 174) its default link is followed in that group.
// - Frame 160: the soldier is hit: Battle, peace time counted from that step; the
//   150th step (frame 309) is the first to reach 5000 ms (33.33333344 a step): Normal.
// - Frame 200: the soldier is knocked up at 30 units a second: after n steps its
//   speed is 30 - 10 x (1 + 2 + ... + n) / 30 (29.67, 29.0, 28.0 ...); it rises while
//   that is positive (to frame 211) and lands with its float state cleared.
// - Frame 250: the tower dies: its idle runs to its end (frame 279), then the death
//   action "H1000" (its group's normalDeath); the OnDead event at frame 325 ends the
//   death show: the tower's body is parked at (1000, 0) and turned to 0 ("ori=0"; the
//   traced position is the one it died at), and it is no longer stepped (its line
//   freezes, "deadEnd").

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "battle/actions/units/UnitTrace.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/space/TRoleMirror.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr int kFrames = 400;

struct BattleRun {
    std::vector<std::string> trace;
    std::vector<uint64_t> hashes;
    std::vector<uint64_t> draws;
};

BattleRun Play(WarRoleOwn localSide) {
    testing::LogCapture quiet;  // the sample data has no effect assets: their lookups are logged
    testing::UnitWorld world(7);
    world.services.myTeam = localSide;
    testing::FakeUnitRole& hero = world.AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    testing::FakeUnitRole& soldier =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(10), FInt::Zero});
    testing::FakeUnitRole& tower =
        world.AddRole(102, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(20), FInt(5)});
    TRoleMirror mirror(nullptr);
    hero.mirror = &mirror;
    testing::FakeUnitAI soldierAi, towerAi;
    soldier.ai = &soldierAi;
    tower.ai = &towerAi;

    BattleRun run;
    for (int f = 0; f < kFrames; ++f) {
        // Inputs of the frame.
        if (f < 60)
            hero.unit->InputMove({FInt::Zero, FInt::One}, true);
        else if (f < 90)
            hero.unit->InputMove({FInt::One, FInt::One}, true);
        else if (f == 90)
            hero.unit->InputMove(Vector2d::zero(), false);
        // What the rules above the units would do on these frames.
        if (f == 100) hero.unit->PlayAction("K0001");
        if (f == 130) hero.unit->GetActionStatus()->SetStraightTime(200, true);
        if (f == 150) soldier.unit->PlayAction("N0100");
        if (f == 160) soldier.unit->SetBattleState();
        if (f == 200) {
            soldier.unit->onFloat = true;
            soldier.unit->curFloatV = FInt(30);
        }
        if (f == 250) {
            tower.unit->SetDead(true);
            tower.unit->state = UnitState::Dead;
        }
        world.Step();
        for (auto& r : world.roles) r->attrib->LogicUpdate();

        std::vector<const Unit*> units;
        for (const auto& r : world.roles) {
            run.trace.push_back(UnitTrace::Line(static_cast<uint32_t>(f), *r->unit));
            units.push_back(r->unit.get());
        }
        run.hashes.push_back(UnitTrace::FrameHash(units));
        run.draws.push_back(BattleSession::Current().random.DrawCount());
    }
    EXPECT_EQ(soldierAi.ticks.front(), static_cast<uint32_t>(soldier.unit->m_pUnitAIIndex));
    // The soldier's mass attribute is 2 x 1.35 = 2.7; its body takes the whole part.
    EXPECT_EQ(soldier.unit->Bounding->Mass, FInt(2));
    return run;
}

std::filesystem::path GoldenPath() {
    return testing::UnitSourceDir() / "src/battle/actions/units/testdata/sandbox_trace.golden";
}

TEST(SandboxBattleTest, TraceEqualsTheGoldenFile) {
    const BattleRun run = Play(WarRoleOwn::RedTeam);
    std::string text;
    for (const std::string& line : run.trace) text += line + '\n';
    if (std::getenv("NAVAL_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(GoldenPath(), std::ios::binary) << text;
        GTEST_SKIP() << "golden file rewritten";
    }
    std::ifstream in(GoldenPath(), std::ios::binary);
    ASSERT_TRUE(in) << GoldenPath();
    std::stringstream golden;
    golden << in.rdbuf();
    const std::string want = golden.str();
    if (want == text) return;
    // Name the first line that differs.
    std::istringstream a(want), b(text);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool gb = static_cast<bool>(std::getline(b, lb));
        if (!ga && !gb) break;
        if (!ga || !gb || la != lb) {
            ADD_FAILURE() << "line " << line << "\n  golden: " << la << "\n  now:    " << lb;
            break;
        }
    }
}

TEST(SandboxBattleTest, HashesDoNotDependOnTheRunTheLocalSideOrAnEarlierBattle) {
    const BattleRun first = Play(WarRoleOwn::RedTeam);
    const BattleRun again = Play(WarRoleOwn::RedTeam);  // a second battle in the same process
    const BattleRun otherSide = Play(WarRoleOwn::BlueTeam);
    ASSERT_EQ(first.hashes.size(), static_cast<size_t>(kFrames));
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(first.hashes[f], again.hashes[f]) << "frame " << f;
        ASSERT_EQ(first.hashes[f], otherSide.hashes[f]) << "frame " << f;
    }
    EXPECT_EQ(first.trace, again.trace);
    // The trace writer keeps one "frame hash" line per frame.
    testing::TempDir dir;
    {
        HashTraceWriter writer(dir.path() / "trace.txt");
        ASSERT_TRUE(writer.IsOpen());
        for (int f = 0; f < kFrames; ++f) writer.Write(static_cast<uint32_t>(f), first.hashes[f]);
    }
    std::ifstream in(dir.path() / "trace.txt");
    std::string line, last;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        last = line;
    }
    EXPECT_EQ(lines, kFrames);
    char want[48];
    std::snprintf(want, sizeof want, "%d %016llx", kFrames - 1,
                  static_cast<unsigned long long>(first.hashes.back()));
    EXPECT_EQ(last, want);
    // Only construction draws: one AI slot per unit.
    EXPECT_EQ(first.draws.back(), 3u);
}

// Readers compare traces line by line and byte by byte: the frame in decimal without padding, the
// hash in exactly 16 lower-case hex digits, leading zeros kept.
TEST(HashTraceWriterTest, ALineIsTheFrameInDecimalAndTheHashInSixteenHexDigits) {
    const struct {
        uint32_t frame;
        uint64_t hash;
        const char* line;
    } cases[] = {
        {0, 0, "0 0000000000000000"},
        {9, 0xf, "9 000000000000000f"},
        {10, 0x0123456789abcdefull, "10 0123456789abcdef"},
        {1799, 0xfedcba9876543210ull, "1799 fedcba9876543210"},
        {100000, 0x8000000000000000ull, "100000 8000000000000000"},
        {4294967295u, 0xffffffffffffffffull, "4294967295 ffffffffffffffff"},
    };
    testing::TempDir dir;
    {
        HashTraceWriter writer(dir.path() / "trace.txt");
        ASSERT_TRUE(writer.IsOpen());
        for (const auto& c : cases) writer.Write(c.frame, c.hash);
    }
    std::ifstream in(dir.path() / "trace.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string want;
    for (const auto& c : cases) want += std::string(c.line) + "\n";
    EXPECT_EQ(text, want);
}

// A trace or dump that cannot be written (a full disk; a folder in the file's place) says so once,
// names the file and why, and reports the loss to its run; a whole one says nothing.
TEST(HashTraceWriterTest, AWriteThatFailsIsSaidOnceAndTheTraceCountsAsLost) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    const struct {
        const char* what;
        std::filesystem::path file;
        const char* said;  // the one error line's part, or nothing
    } cases[] = {
        {"a file", dir.path() / "trace.txt", nullptr},
        {"a full disk", "/dev/full",
         "hash trace: writing /dev/full failed: No space left on device; the trace ends here"},
        {"a folder", dir.path() / "folder", "hash trace: cannot write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::LogCapture log;
        bool failed = false;
        {
            HashTraceWriter writer(c.file);
            writer.WriteComment("run: a test");
            for (uint32_t f = 0; f < 100; ++f) writer.Write(f, 0x0123456789abcdefull + f);
            // Lines leave in batches; a flush puts every one kept back on disk, the writer still open.
            writer.Flush();
            failed = writer.Failed();
            if (c.said == nullptr) {
                std::ifstream in(c.file);
                std::string line, last;
                while (std::getline(in, line)) last = line;
                EXPECT_EQ(last, "99 0123456789abce52");
            }
        }
        EXPECT_EQ(failed, c.said != nullptr);
        EXPECT_EQ(log.Count(LogType::Error), c.said != nullptr ? 1 : 0)
            << ::testing::PrintToString(log.Messages());
        if (c.said != nullptr) {
            EXPECT_TRUE(log.Has(LogType::Error, c.said));
            continue;
        }
        std::ifstream in(c.file);
        std::string line;
        int lines = 0;
        while (std::getline(in, line)) ++lines;
        EXPECT_EQ(lines, 101);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("dump to ") + c.what);
        testing::LogCapture log;
        EXPECT_EQ(WriteRunFile(c.file, std::string(1000, 'x'), "state dump"), c.said == nullptr);
        EXPECT_EQ(log.Count(LogType::Error), c.said != nullptr ? 1 : 0);
        if (c.said != nullptr) {
            EXPECT_TRUE(log.Has(LogType::Error, "state dump: cannot write " + c.file.string()));
        }
    }
}

}  // namespace
}  // namespace naval
