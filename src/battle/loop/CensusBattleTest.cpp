// The battle census over ordinary local battles: the client's own headless
// battle (what `naval --headless --local-battle L --census` plays), the own
// hero idle, to the battle's end.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/common/BattleCensus.h"
#include "battle/loop/BattleCensusScan.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/testing/LoopWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

HeadlessBattleResult PlayToTheEnd(int level, uint32_t room) {
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.warLevel = level;
    o.roomId = room;
    o.frames = 10 * 60 * 30;
    o.hashEveryFrame = false;
    o.census = true;
    return RunHeadlessBattle(o);
}

// Every system of the battle plays in every ordinary battle, and no unit ever holds an attribute
// above its maximum. Minutes of battle per room: the optimised build of `make pinned` runs it.
TEST(CensusBattleTest, EverySystemPlaysInOrdinaryBattles) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "runs in the optimised build (make pinned)";
#endif
    struct Level {
        int level;
        std::vector<uint32_t> rooms;
    };
    // Rooms whose robots' ships between them lay mines and buy a ship: a room of ships without the
    // sea man's mine field would leave the mine counts at 0.
    for (const Level& l : {Level{1, {102u, 104u, 111u, 121u}}, Level{3, {102u, 104u, 111u, 120u}}}) {
        const int level = l.level;
        for (const uint32_t room : l.rooms) {
            testing::LogCapture log;
            const HeadlessBattleResult r = PlayToTheEnd(level, room);
            const std::string where = "war level " + std::to_string(level) + ", room " + std::to_string(room);
            EXPECT_TRUE(r.gameOver) << where << ": no base fell in " << r.frames << " steps";
            ASSERT_TRUE(r.census.has_value()) << where;
            for (const BattleCensus::Line& line : r.census->Lines()) {
                if (line.overALevel) continue;
                if (line.wantZero)
                    EXPECT_EQ(line.count, 0) << where << ": " << line.system << " " << line.detail;
                else
                    EXPECT_GT(line.count, 0) << where << ": no " << line.system;
            }
            if (::testing::Test::HasFailure())
                std::printf("%s\n%s", where.c_str(), CensusText(*r.census).c_str());
        }
    }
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
