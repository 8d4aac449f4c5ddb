// The battle conditions a step can wait for, polled on real time: each
// condition with and without the local hero, the waits' timers, and the
// enemy roles looked up again when the cached one is gone.

#include "ui/guide/GuideDetection.h"

#include <gtest/gtest.h>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/roles/WarAPI.h"
#include "foundation/Timer.h"
#include "foundation/tables/AttributeTarget.h"
#include "ui/guide/testing/GuideBattle.h"

namespace naval {
namespace {

using testing::GuideBattle;
using testing::Row;
using D = GuideDetection;

// The detection object is shared by the whole process, so a ship or role noted in one test would
// carry over unless a new run clears it.
class GuideDetectionTest : public ::testing::Test {
  protected:
    GuideDetection& det = GuideDetection::Instance();
    GuideBattle b;
};

TEST_F(GuideDetectionTest, ConditionsOnTheLocalHero) {
    EXPECT_TRUE(det.Holds(D::ProtagonistCreat));
    EXPECT_TRUE(det.Holds(D::Full_Hp)) << "a new ship is at full health";
    EXPECT_FALSE(det.Holds(D::Play_Battle));
    EXPECT_TRUE(det.Holds(D::Play_NoBattle));
    // The state is written straight to the unit, which flips both battle conditions without
    // staging a fight.
    b.hero->GetUnit()->state = UnitState::Battle;
    EXPECT_TRUE(det.Holds(D::Play_Battle));
    EXPECT_FALSE(det.Holds(D::Play_NoBattle));

    // Damage: full health again only at the maximum exactly.
    const FInt max = WarAPI::GetAttribute(b.hero, AttributeTarget::HP, true);
    b.hero->Attrib()->SetCurrent(AttributeTarget::HP, max - FInt::One);
    // Checks that the write took effect, so a failure on the next line points at the condition
    // itself.
    ASSERT_EQ(WarAPI::GetAttribute(b.hero, AttributeTarget::HP, false), max - FInt::One);
    EXPECT_FALSE(det.Holds(D::Full_Hp));
    b.hero->Attrib()->SetCurrent(AttributeTarget::HP, max);
    EXPECT_TRUE(det.Holds(D::Full_Hp));
}

TEST_F(GuideDetectionTest, ShipChangeNeedsANotedShip) {
    EXPECT_FALSE(det.Holds(D::Detection_Ship)) << "nothing noted: never while the hero exists";
    det.RecordPlayAttribute(0);
    EXPECT_EQ(det.Play_roleId, -1);
    det.RecordPlayAttribute(1);
    EXPECT_EQ(det.Play_roleId, GuideBattle::kHeroShip);
    EXPECT_FALSE(det.Holds(D::Detection_Ship));
    // Changes the ship on the same role object; the condition compares ids, not roles.
    b.hero->m_nRoleId = 1003;
    EXPECT_TRUE(det.Holds(D::Detection_Ship));
}

TEST_F(GuideDetectionTest, EnemyHeroDistanceFollowsTheLivingEnemyHero) {
    // 38 units apart; the condition is 800 / 75 units.
    EXPECT_FALSE(det.Holds(D::R_B_HeroDistance));
    const int cached = det.B_Hero;
    EXPECT_EQ(cached, b.enemy->m_nRoleIndex);
    // 800 / 75 is about 10.67 units, and this move has to bring the enemy within it.
    b.enemy->SetPoint2d({FInt(12), FInt(3)});
    EXPECT_TRUE(det.Holds(D::R_B_HeroDistance));
    // Back out of range first, so that only the death can make the condition true.
    b.enemy->SetPoint2d({FInt(40), FInt(3)});
    b.enemy->GetUnit()->state = UnitState::Dead;
    EXPECT_TRUE(det.Holds(D::R_B_HeroDistance)) << "a dead enemy hero no longer blocks the step";

    // The cached hero leaves the battle; a new one far away is found instead of the old object.
    b.world.Registry().DelWarRole(b.enemy);
    WarRole* other = b.world.Create(GuideBattle::kEnemyShip, WarRoleOwn::BlueTeam, WarRoleType::Hero,
                                    {FInt(60), FInt(3)}, 70001);
    ASSERT_NE(other, nullptr);
    // False shows that the new hero was really found: a missing or dead enemy hero would have
    // given true.
    EXPECT_FALSE(det.Holds(D::R_B_HeroDistance));
    EXPECT_EQ(det.B_Hero, other->m_nRoleIndex);
}

TEST_F(GuideDetectionTest, EnemyBaseSinks) {
    EXPECT_FALSE(det.Holds(D::EnemyBase)) << "no blue base";
    // Created with the role type Soldier, because a base is recognised by its unit's subtype. The
    // earlier call found no base and left index 0, so the next one scans the blue list again.
    WarRole* base = b.world.Create(99, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(50), FInt(3)});
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->GetUnit()->SubType(), UnitSubType::Base);
    EXPECT_FALSE(det.Holds(D::EnemyBase));
    base->GetUnit()->state = UnitState::Dead;
    EXPECT_TRUE(det.Holds(D::EnemyBase));
}

TEST_F(GuideDetectionTest, WithoutALocalHeroOnlyItsCreationWaits) {
    // No role in this battle belongs to player 5, so the lookup of the local hero comes back null.
    b.room.SetMyPlayerId(5);
    EXPECT_FALSE(det.Holds(D::ProtagonistCreat));
    // EnemyBase is left out because it does not depend on the local hero.
    for (D::DetectionType t : {D::InFountain, D::Full_Hp, D::Play_Battle, D::Detection_Ship,
                               D::R_B_HeroDistance, D::Play_NoBattle})
        EXPECT_TRUE(det.Holds(t)) << t;
}

TEST_F(GuideDetectionTest, AWaitEndsItsEventOnTheFirstFrameThatFindsItsConditionTrue) {
    // "4" is Play_Battle and "0" is ProtagonistCreat. Both steps use event 101, so the first must
    // have left the registry before the second can start.
    b.Script({Row(1, "NRightDown", 101, true, {}, {"4"}), Row(2, "NRightDown", 101, true, {}, {"0"})});
    ASSERT_TRUE(b.Running(101));
    b.RealTime(2000);
    EXPECT_TRUE(b.Running(101)) << "not in battle yet";
    EXPECT_EQ(NoviceGuideMgr::CurrIndex, 0);
    b.hero->GetUnit()->state = UnitState::Battle;
    b.RealTime(50);
    // At least 1 rather than exactly 1, since the second step may already have finished within the
    // same stretch of time.
    EXPECT_GE(NoviceGuideMgr::CurrIndex, 1);
    // The next step's wait already holds: it ends on its own first poll.
    b.RealTime(50);
    EXPECT_EQ(NoviceGuideMgr::CurrIndex, 2);
    EXPECT_FALSE(b.Running(101));
    EXPECT_TRUE(det.DetectionDic.empty());
    EXPECT_TRUE(det.DetectionTimerDic.empty());
}

TEST_F(GuideDetectionTest, AReplacedTimerIsStoppedAndReleaseStopsAll) {
    det.OpenOnProtagonist(120, D::Play_Battle);
    // A copy of the handle, so the old timer can still be checked after its map entry is
    // overwritten.
    const TimerHandle first = det.DetectionTimerDic.at(D::Play_Battle);
    ASSERT_TRUE(first);
    det.OpenOnProtagonist(121, D::Play_Battle);
    EXPECT_EQ(det.DetectionDic.at(D::Play_Battle), 121);
    b.RealTime(50);
    EXPECT_FALSE(first) << "the replaced timer still polls";
    const TimerHandle second = det.DetectionTimerDic.at(D::Play_Battle);
    ASSERT_TRUE(second);
    det.OpenOnProtagonist(122, D::Play_NoBattle);
    // 8 is one past Play_NoBattle, the last defined condition.
    EXPECT_FALSE(det.GetTimer(8)) << "no timer for an undefined condition";
    det.Release();
    b.RealTime(50);
    EXPECT_FALSE(second);
    EXPECT_TRUE(det.DetectionDic.empty());
    EXPECT_TRUE(det.DetectionTimerDic.empty());
}

TEST_F(GuideDetectionTest, ANewRunForgetsTheOldBattlesRolesAndShip) {
    det.RecordPlayAttribute(1);
    // Called for its side effect: looking for the enemy hero fills B_Hero, which the assertion
    // below needs to be non-zero.
    det.Holds(D::R_B_HeroDistance);
    ASSERT_NE(det.B_Hero, 0);
    // Goes through the guide's own entry point, so this also covers the call from there to the
    // detection's reset.
    NoviceGuideMgr::StartRun();
    EXPECT_EQ(det.B_Hero, 0);
    EXPECT_EQ(det.EnemyBaseRole, 0);
    EXPECT_EQ(det.Play_roleId, -1);
}

}  // namespace
}  // namespace naval
