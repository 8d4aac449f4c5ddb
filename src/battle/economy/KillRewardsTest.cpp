/*
 * Checks who is paid what for a death, by calling the battle's UnitServices directly and then
 * reading the heroes' coins and experience. The fixture places two teams of three so that some
 * heroes stand near the origin and others far off, which tells rewards limited by distance from
 * those paid to a whole team. Further tests build their own worlds for uneven teams and for the
 * tutorial, and the last one covers the kill counters and the kill feed.
 */
#include "battle/economy/CurrencyManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/economy/ExpManager.h"
#include "battle/economy/WarNoteValue.h"
#include "battle/economy/testing/EconomyWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Red 16 (local), 17 and a red hero far away (20); blue 18, 19 and 21.
class KillRewardsTest : public ::testing::Test {
  protected:
    KillRewardsTest() : eco({16, 17, 20}, {18, 19, 21}, 3) {}
    void SetUp() override {
        // 16 and 17 stand 5 apart and 20 stands 40 away, so a radius of 1000 / 75, about 13.3,
        // around either of the first two takes in both and leaves 20 out. On the blue side only 18
        // is near the origin.
        red = {eco.Hero(16, 1001, {FInt(0), FInt(0)}), eco.Hero(17, 1002, {FInt(5), FInt(0)}),
               eco.Hero(20, 1003, {FInt(40), FInt(0)})};
        blue = {eco.Hero(18, 1001, {FInt(0), FInt(3)}), eco.Hero(19, 1002, {FInt(60), FInt(0)}),
                eco.Hero(21, 1003, {FInt(70), FInt(0)})};
        for (WarRole* r : red) ASSERT_NE(r, nullptr);
        for (WarRole* r : blue) ASSERT_NE(r, nullptr);
        // Heroes start with coins of their own; from zero, each balance a test reads is exactly
        // what the deaths paid.
        for (WarRole* r : red) r->MyCurrency->SetCoin(0);
        for (WarRole* r : blue) r->MyCurrency->SetCoin(0);
    }
    // In the order of the team vector, so red reads as 16, 17, 20. Each role must have a purse,
    // which a soldier lacks.
    static std::vector<int32_t> Coins(const std::vector<WarRole*>& team) {
        std::vector<int32_t> out;
        for (const WarRole* r : team) out.push_back(r->MyCurrency->Coin());
        return out;
    }
    static std::vector<int32_t> Exps(const std::vector<WarRole*>& team) {
        std::vector<int32_t> out;
        for (const WarRole* r : team) out.push_back(r->MyExp->CurrentExp);
        return out;
    }
    // A death paid out through the battle's services, as the unit's death handling does.
    int32_t Die(WarRole* killer, WarRole* target, const std::vector<IUnitRole*>& assists = {}) {
        UnitServices& s = UnitServices::Current();
        // The returned gold is what the service reports, not the sum paid out: it can be 300 when
        // no purse changes, or 0 when a nearby hero is paid.
        const int32_t gold = s.AddCoinToTeamPlayer(killer, assists, target);
        s.AddExpToTeamPlayer(killer, target);
        return gold;
    }

    testing::LogCapture log;
    testing::EconomyWorld eco;
    std::vector<WarRole*> red;
    std::vector<WarRole*> blue;
};

TEST_F(KillRewardsTest, AHeroKilledByAHeroPaysTheKillerAndHalfToAssistsAndExperienceToTheWholeTeam) {
    // The assist's 150 comes on top of the killer's 300 rather than out of it, and reaches red 20
    // although it stands 40 away.
    EXPECT_EQ(Die(red[0], blue[0], {red[2]}), 300);
    EXPECT_EQ(Coins(red), (std::vector<int32_t>{300, 0, 150}));
    EXPECT_EQ(Coins(blue), (std::vector<int32_t>{0, 0, 0}));
    // The killer (same level as the victim) 30, every other member 20, wherever they are.
    EXPECT_EQ(Exps(red), (std::vector<int32_t>{30, 20, 20}));
    // Four levels above the victim: the killer's amount is negative and added as it is.
    red[1]->MyExp->Level = 5;
    Die(red[1], blue[1]);
    // The 20 is left from the first death. Victim level 1 against killer level 5 gives -40 + 30 =
    // -10, so the total drops to 10. At equal levels the same sum gives the 30 seen above.
    EXPECT_EQ(red[1]->MyExp->CurrentExp, 20 + (1 - 5) * 10 + 30);
}

TEST_F(KillRewardsTest, AHeroKilledByATowerPaysNobodyGoldButTheTowersTeamExperience) {
    WarRole* tower = eco.world.Create(100, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(1), FInt(1)});
    ASSERT_NE(tower, nullptr);
    // 300 is reported although every purse stays at 0.
    EXPECT_EQ(Die(tower, red[0]), 300);
    EXPECT_EQ(Coins(red), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(Coins(blue), (std::vector<int32_t>{0, 0, 0}));
    // Each blue hero gets the 20 of an ordinary team member; the killer's larger amount goes to
    // none of them.
    EXPECT_EQ(Exps(blue), (std::vector<int32_t>{20, 20, 20}));
}

TEST_F(KillRewardsTest, ASoldiersGoldGoesToTheKillersHeroesNearTheKiller) {
    // Soldier 200: quality 1, 20 gold, 6 experience. Within 1000 / 75 world units of the killer:
    // red 16 and 17, not 20.
    WarRole* soldier = eco.world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(2), FInt(0)});
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(Die(red[0], soldier), 20);
    // Each hero in range gets the full 20; the gold is not split. Experience has no such limit, so
    // red 20 gets its 6 without any gold.
    EXPECT_EQ(Coins(red), (std::vector<int32_t>{20, 20, 0}));
    EXPECT_EQ(Exps(red), (std::vector<int32_t>{6, 6, 6}));
    // Killed by a tower: its camp's heroes near it are paid, the tower itself gets nothing back.
    WarRole* tower = eco.world.Create(100, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(0), FInt(2)});
    WarRole* redSoldier = eco.world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(2), FInt(2)});
    ASSERT_TRUE(tower && redSoldier);
    // The tower reports 0, yet blue 18, one unit away from it, is paid 20. Blue 19 and 21 are too
    // far off.
    EXPECT_EQ(Die(tower, redSoldier), 0);
    EXPECT_EQ(Coins(blue), (std::vector<int32_t>{20, 0, 0}));
}

TEST_F(KillRewardsTest, AMonstersExperienceIsTheKillersAloneAndItsGoldTheNearbyHeroes) {
    WarRole* monster = eco.world.Create(300, WarRoleOwn::Neutral, WarRoleType::Monster, {FInt(3), FInt(0)});
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(Die(red[1], monster), 40);
    // The killer is red 17 at 5, so 16 is in range and 20, 35 away, is not. Being the killer
    // brings no extra gold.
    EXPECT_EQ(Coins(red), (std::vector<int32_t>{40, 40, 0}));
    // 2 x quality 1 + 5 for the killer, nothing for the others.
    EXPECT_EQ(Exps(red), (std::vector<int32_t>{0, 7, 0}));
}

TEST_F(KillRewardsTest, ABuildingsGoldIsSplitOverTheKillersOwnTeam) {
    // A red tower killed by blue pays each blue member 300 / 3.
    testing::EconomyWorld::Strip(*red[0], 0);
    WarRole* tower = eco.world.Create(100, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(1), FInt(1)});
    ASSERT_NE(tower, nullptr);
    const size_t blueSize = eco.room.TeamMemberInfoList2().size();
    // The shares below are worked out for three members, so another team size should stop the test
    // here.
    ASSERT_EQ(blueSize, 3u);
    // The result is one member's share, not the tower's whole 300. Blue 19 and 21 are paid too,
    // although they stand 60 or more away: distance does not matter for buildings.
    EXPECT_EQ(Die(blue[0], tower), 300 / 3);
    EXPECT_EQ(Coins(blue), (std::vector<int32_t>{100, 100, 100}));
    EXPECT_EQ(Coins(red), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(Exps(blue), (std::vector<int32_t>{0, 0, 0}));
    // No killer: nothing.
    EXPECT_EQ(Die(nullptr, tower), 0);
}

// The teams differ in size so that a divisor taken from the wrong team shows: dividing by 3 for
// both would give red 150, and dividing by 1 for both would give blue 450.
TEST(KillRewardsSizesTest, TeamsOfDifferentSizesEachSplitABuildingOverThemselves) {
    testing::LogCapture log;
    testing::EconomyWorld eco({16}, {18, 19, 21}, 3);
    // One red player against three blue ones: the room's lists as a lobby may hand them over.
    eco.room.SetTeamMemberInfoList1({eco.room.TeamMemberInfoList1().front()});
    WarRole* redHero = eco.Hero(16);
    // Only one of blue's three members gets a hero here, so the third paid below follows the
    // room's list, not the heroes present.
    WarRole* blueHero = eco.Hero(18);
    ASSERT_TRUE(redHero && blueHero);
    redHero->MyCurrency->SetCoin(0);
    blueHero->MyCurrency->SetCoin(0);
    WarRole* redTower = eco.world.Create(102, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(1), FInt(1)});
    WarRole* blueTower = eco.world.Create(102, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(1), FInt(1)});
    ASSERT_TRUE(redTower && blueTower);
    // Tower 102: 450 gold. Red alone gets it whole; each of blue's three a third.
    EXPECT_EQ(UnitServices::Current().AddCoinToTeamPlayer(redHero, {}, blueTower), 450);
    EXPECT_EQ(redHero->MyCurrency->Coin(), 450);
    EXPECT_EQ(UnitServices::Current().AddCoinToTeamPlayer(blueHero, {}, redTower), 150);
    EXPECT_EQ(blueHero->MyCurrency->Coin(), 150);
}

TEST(KillRewardsTutorialTest, TheTutorialPaysNoKillGoldButExperience) {
    testing::LogCapture log;
    testing::EconomyWorld eco({16, 17}, {18, 19}, 2, 2);
    WarRole* a = eco.Hero(16);
    WarRole* b = eco.Hero(18);
    ASSERT_TRUE(a && b);
    a->MyCurrency->SetCoin(0);
    EXPECT_EQ(UnitServices::Current().AddCoinToTeamPlayer(a, {}, b), 0);
    EXPECT_EQ(a->MyCurrency->Coin(), 0);
    UnitServices::Current().AddExpToTeamPlayer(a, b);
    // The same 30 as for any hero killed by one of equal level; the tutorial holds back only the
    // gold.
    EXPECT_EQ(a->MyExp->CurrentExp, 30);
}

TEST_F(KillRewardsTest, KillNotesCountTheKillerTheAssistsAndTheCampAndTellTheKillFeed) {
    std::vector<std::pair<int32_t, int32_t>> feed;
    // The hook refers to the local feed, so it must not fire after this test's body has ended.
    EconomyHooks::Current().Kill_TipSignal = [&](WarRole* k, WarRole* d) {
        feed.emplace_back(k->GetRoleIndex(), d->GetRoleIndex());
    };
    UnitServices::Current().KillEvent(red[0], {red[1]}, blue[0]);
    UnitServices::Current().KillEvent(blue[2], {}, red[2]);
    UnitServices::Current().KillEvent(red[0], {}, blue[1]);
    EXPECT_EQ(red[0]->KillPlayerNumber, 2);
    EXPECT_EQ(red[1]->AssistNumber, 1);
    EXPECT_EQ(blue[2]->KillPlayerNumber, 1);
    // The camp counters add up kills over all of a team's heroes: both red kills are by red 16,
    // the single blue one by 21.
    EXPECT_EQ(WarNoteValue::Instance()->RedKillNummber, 2);
    EXPECT_EQ(WarNoteValue::Instance()->BlueKillNumber, 1);
    EXPECT_EQ(WarNoteValue::Instance()->SelfRoleIndex, red[0]->GetRoleIndex());
    ASSERT_EQ(feed.size(), 3u);
    // The second entry is the second event, killer first and victim second, which shows that the
    // feed keeps the order of the kills.
    EXPECT_EQ(feed[1], std::make_pair(blue[2]->GetRoleIndex(), red[2]->GetRoleIndex()));
}

}  // namespace
}  // namespace naval
