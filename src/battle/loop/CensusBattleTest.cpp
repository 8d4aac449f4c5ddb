// The battle census over ordinary local battles: the client's own headless
// battle (what `naval --headless --local-battle L --census` plays), the own
// hero idle, to the battle's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/common/BattleCensus.h"
#include "battle/loop/BattleCensusScan.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/testing/LoopWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// `lookedUp` gets each asset the battle looks for on disk after its start, with the frame it was in.
HeadlessBattleResult PlayToTheEnd(int level, uint32_t room, std::vector<std::string>* lookedUp = nullptr) {
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.warLevel = level;
    o.roomId = room;
    o.frames = 15 * 60 * 30;
    o.hashEveryFrame = false;
    o.census = true;
    uint32_t lastFrame = 0;
    if (lookedUp != nullptr) {
        o.onStart = [lookedUp, &lastFrame] {
            Engine::Current()->resources().SetDiskObserver([lookedUp, &lastFrame](std::string_view path) {
                lookedUp->push_back(std::string(path) + " after frame " + std::to_string(lastFrame));
            });
        };
        o.onFrame = [&lastFrame](uint32_t frame) { lastFrame = frame; };
    }
    return RunHeadlessBattle(o);
}

// Every system of the battle plays over a few ordinary battles of each level, and no unit ever holds an
// attribute above its maximum. The counts are summed over a level's rooms: one battle seldom plays
// everything, a few of them do. Every level answers for the systems and the per-kind lines (mechanics, buff
// effect kinds, skills, hero ships), every one of them. The maps of levels 3 and 4 have rocks in the lanes
// and grass where ships pass, and the open sea a mole in front of each harbour that a ship sailing out of
// it goes round: over every level's rooms, routes are
// searched and found again in the path cache and ships hide in grass, and the capture points place vision
// eyes. Once a battle has started it reads no asset from disk: a first read inside a frame costs that
// frame several times its own time. Minutes of battle per room: the optimised build of `make pinned` runs it.
TEST(CensusBattleTest, EverySystemPlaysInOrdinaryBattles) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "runs in the optimised build (make pinned)";
#endif
    struct Level {
        int level;
        std::vector<uint32_t> rooms;
        std::vector<std::string> quiet;  // lines that may stay at 0 over these rooms
    };
    // Six rooms a level, chosen so that their battles together play every line; the rarest (a mine's
    // hold, a taunt's hold, a boarding's hold and its duel) act in 17 to 25 rooms of thirty.
    const std::vector<Level> levels = {Level{1, {107u, 110u, 111u, 119u, 134u, 139u}, {}},
                                       Level{3, {101u, 103u, 104u, 106u, 115u, 116u}, {}},
                                       Level{4, {102u, 103u, 105u, 106u, 108u, 113u}, {}}};
    for (const Level& l : levels) {
        const std::string where = "war level " + std::to_string(l.level);
        std::vector<BattleCensus::Line> sum;
        std::string texts;
        for (const uint32_t room : l.rooms) {
            testing::LogCapture log;
            std::vector<std::string> lookedUp;
            const HeadlessBattleResult r = PlayToTheEnd(l.level, room, &lookedUp);
            const std::string at = where + ", room " + std::to_string(room);
            for (const std::string& asset : lookedUp)
                ADD_FAILURE() << at << ": " << asset << " looked up on disk";
            EXPECT_TRUE(r.gameOver) << at << ": no base fell in " << r.frames << " steps";
            ASSERT_TRUE(r.census.has_value()) << at;
            const std::vector<BattleCensus::Line> lines = CensusLines(*r.census);
            if (sum.empty())
                sum = lines;
            else {
                ASSERT_EQ(lines.size(), sum.size()) << at;
                for (size_t i = 0; i < lines.size(); ++i) {
                    ASSERT_EQ(lines[i].system, sum[i].system) << at;
                    sum[i].count += lines[i].count;
                }
            }
            texts += at + "\n" + CensusText(*r.census);
        }
        for (const BattleCensus::Line& line : sum) {
            if (line.wantZero) {
                EXPECT_EQ(line.count, 0) << where << ": " << line.system << " " << line.detail;
                continue;
            }
            if (std::find(l.quiet.begin(), l.quiet.end(), line.system) != l.quiet.end()) continue;
            EXPECT_GT(line.count, 0) << where << ": no " << line.system << " over its rooms";
        }
        if (::testing::Test::HasFailure()) std::printf("%s", texts.c_str());
    }
}

// Robot battles are worth watching: the heroes seek each other out and fight to the death (8 to 40
// sinkings a battle), a base falls after 5 to 15 minutes, and neither side wins more than six of the
// nine battles (70%). Three rooms a level cannot hold each side to a win on every level: over 20 rooms
// a level one side wins 12 or 13. Robots that keep to their lanes and back away sank 0 to 9 heroes in
// such battles.
TEST(BalanceBattleTest, RobotsFightToTheDeathAndABaseFallsInFiveToFifteenMinutes) {
    constexpr uint32_t kMinute = 60 * 30;
    const struct {
        int level;
        std::vector<uint32_t> rooms;
    } levels[] = {{1, {2u, 4u, 6u}}, {3, {4u, 8u, 10u}}, {4, {2u, 3u, 6u}}};
    std::map<WarRoleOwn, int> defeats;
    for (const auto& l : levels) {
        for (const uint32_t room : l.rooms) {
            const std::string at = "war level " + std::to_string(l.level) + ", room " + std::to_string(room);
            SCOPED_TRACE(at);
            testing::LogCapture log;
            HeadlessBattleOptions o;
            o.dataDir = testing::LoopSourceDir() / "data";
            o.warLevel = l.level;
            o.roomId = room;
            o.frames = 15 * kMinute;
            o.hashEveryFrame = false;
            o.census = true;
            const HeadlessBattleResult r = RunHeadlessBattle(o);
            ASSERT_TRUE(r.gameOver) << "no base fell in 15 minutes";
            ASSERT_FALSE(r.frameNumbers.empty());
            EXPECT_GE(r.frameNumbers.back(), 5 * kMinute) << "a base fell within 5 minutes";
            ASSERT_TRUE(r.census.has_value());
            const int64_t deaths = r.census->Count(CensusCount::HeroDeaths);
            EXPECT_GE(deaths, 8);
            EXPECT_LE(deaths, 40);
            ++defeats[r.defeated];
        }
    }
    for (const auto& [side, lost] : defeats) {
        EXPECT_GE(lost, 3) << "camp " << static_cast<int>(side) << " lost only " << lost
                           << " of nine battles: the other won more than six";
    }
    EXPECT_EQ(defeats.size(), 2u) << "one side won every battle";
}

// The census watches the battle and changes nothing: a run with the scan gives the same hashes as
// one without, and the next battle's census starts from nothing.
TEST(CensusBattleTest, TheCensusObservesWithoutChangingTheBattle) {
    testing::LogCapture log;
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = 1500;
    const HeadlessBattleResult plain = RunHeadlessBattle(o);
    o.census = true;
    const HeadlessBattleResult counted = RunHeadlessBattle(o);
    ASSERT_EQ(plain.hashes.size(), 1500u);
    EXPECT_EQ(plain.hashes, counted.hashes);
    ASSERT_TRUE(plain.census && counted.census);
    // Without the scan the counts are the same; only the frame scan (the attribute maximums, the
    // mechanics' and hero ships' frames) is the option's.
    const auto a = plain.census->Lines();
    const auto b = counted.census->Lines();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        ASSERT_EQ(a[i].system, b[i].system);
        if (a[i].system.rfind("frames ", 0) != 0) {
            EXPECT_EQ(a[i].count, b[i].count) << a[i].system;
        }
    }
    EXPECT_TRUE(plain.census->FramesByHeroShip().empty());
    EXPECT_FALSE(counted.census->FramesByHeroShip().empty());
    EXPECT_FALSE(counted.census->BuffsActedByKind().empty());
    EXPECT_GT(counted.census->Count(CensusCount::BuffsAdded), 0);
    EXPECT_GT(counted.census->Count(CensusCount::ProjectilesLaunched), 0);
    o.frames = 1;
    const HeadlessBattleResult next = RunHeadlessBattle(o);
    ASSERT_TRUE(next.census);
    EXPECT_LT(next.census->Count(CensusCount::ProjectilesLaunched),
              counted.census->Count(CensusCount::ProjectilesLaunched));
}

}  // namespace
}  // namespace naval
