// The role's agent: its tick schedule, tree loading, target search and choice,
// the attack test, the health share, the strength and guard tests and the
// roaming move, on roles made as the battle makes them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/common/BattleSession.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/ai/PlayerAI.h"
#include "battle/roles/ai/SoldierAI.h"
#include "battle/roles/ai/testing/AIWorld.h"
#include "battle/space/MapInfoMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::AIWorld;
using Own = WarRoleOwn;

// A tree that counts its executions and aborts on the agent's scratch values.
class CountingTree final : public bt::Node {
  public:
    bt::Status Tick(bt::Agent& agent) override {
        ++static_cast<UnitAI&>(agent).tempValue;
        return bt::Status::Running;
    }
    void Abort(bt::Agent& agent) override { ++static_cast<UnitAI&>(agent).tempValue2; }
};

bt::TreeBuilder Counting() {
    return [] { return std::make_unique<CountingTree>(); };
}

Vector2d At(FInt x, FInt y = FInt::Zero) {
    return {x, y};
}

TEST(UnitAITest, AgentsThinkOnTheirPhaseStepAndEveryHeroHandsOverItsFireTargets) {
    AIWorld w;
    w.Register("PlayerBT2", Counting());
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* human = w.Create(1002, Own::RedTeam, WarRoleType::Hero, At(0, 3));
    WarRole* enemy = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(2, 1));
    ASSERT_NE(enemy, nullptr);
    auto* robotAI = AIWorld::AI<PlayerAI>(robot);
    auto* humanAI = AIWorld::AI<PlayerAI>(human);
    ASSERT_NE(robotAI, nullptr);
    ASSERT_NE(humanAI, nullptr);
    // Without a room nobody is a robot: the robot is made one by hand.
    EXPECT_FALSE(humanAI->AiEnabled);
    robotAI->AiEnabled = true;
    robot->GetUnit()->m_pUnitAIIndex = 7;
    human->GetUnit()->m_pUnitAIIndex = 7;
    w.Sees(Own::RedTeam, {enemy->GetRoleIndex()});

    std::vector<uint32_t> thinks;
    for (int i = 0; i < 30; ++i) {
        const uint32_t step = BattleSession::Current().StepCount;
        const int32_t before = robotAI->tempValue;
        if (step == 6) {
            EXPECT_TRUE(human->GetUnit()->FireTargetList.empty());
        }
        w.world.Step();
        if (robotAI->tempValue != before) thinks.push_back(step);
        if (step == 7) {
            // The human's tree does not run, but its guns get the enemy in range.
            EXPECT_EQ(humanAI->tempValue, 0);
            EXPECT_EQ(human->GetUnit()->FireTargetList, std::vector<Unit*>{enemy->GetUnit()});
        }
    }
    EXPECT_EQ(thinks, (std::vector<uint32_t>{7, 17, 27}));

    // A dead unit never thinks.
    robot->GetUnit()->dead = true;
    for (int i = 0; i < 20; ++i) w.world.Step();
    EXPECT_EQ(robotAI->tempValue, 3);
}

TEST(UnitAITest, ATreeThatIsNotThereIsLoggedAndNeverRunsAndASecondInitRestartsALoadedOne) {
    testing::LogCapture log;
    AIWorld w;
    WarRole* lost = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(0));
    auto* lostAI = AIWorld::AI<SoldierAI>(lost);
    ASSERT_NE(lostAI, nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Behavior tree data load failed! SoldierBT2"));
    EXPECT_FALSE(lostAI->btloadResult);
    EXPECT_TRUE(lostAI->AiEnabled);
    lostAI->Tick();
    EXPECT_EQ(lostAI->tempValue, 0);

    w.Register("SoldierBT2", Counting());
    WarRole* found = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(0, 4));
    auto* ai = AIWorld::AI<SoldierAI>(found);
    ASSERT_TRUE(ai->btloadResult);
    ai->Tick();
    ai->Tick();
    EXPECT_EQ(ai->tempValue, 2);
    ai->Init(found, "SoldierBT2");
    EXPECT_EQ(ai->tempValue2, 1);  // back to its start, not loaded anew
    // A tree that ended is not run again.
    ai->_status = bt::Status::Success;
    ai->Tick();
    EXPECT_EQ(ai->tempValue, 2);
    // Disabled: nothing runs either.
    ai->_status = bt::Status::Running;
    ai->AiEnabled = false;
    ai->Tick();
    EXPECT_EQ(ai->tempValue, 2);
}

TEST(UnitAITest, ThePriorityTargetIsTheNearestInsideTheChaseRangeOrTheOnlyCandidate) {
    AIWorld w;
    WarRole* self = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    std::vector<WarRole*> others;
    for (int i = 0; i < 3; ++i)
        others.push_back(w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(0, 50 + i)));
    auto* ai = AIWorld::AI(self);
    ai->SetChaseRange(FInt(2000));  // 26.67 world units
    struct Case {
        const char* name;
        std::vector<FInt> distances;
        int expected;  // index into the list, -1 none
    };
    const Case cases[] = {
        {"the nearer of two inside", {FInt(12), FInt(10)}, 1},
        {"one candidate, whatever its distance", {FInt(40)}, 0},
        {"two beyond the chase range", {FInt(30), FInt(40)}, -1},
        {"the earliest of equals", {FInt(10), FInt(10), FInt(12)}, 0},
        {"the edge of the chase range is outside", {ai->ChaseRange, FInt(27)}, -1},
    };
    for (const Case& c : cases) {
        std::vector<Unit*> list;
        for (size_t i = 0; i < c.distances.size(); ++i) {
            AIWorld::Place(others[i], At(c.distances[i]));
            list.push_back(others[i]->GetUnit());
        }
        Unit* expected = c.expected < 0 ? nullptr : list[static_cast<size_t>(c.expected)];
        EXPECT_EQ(ai->GetPriorityTarget(list), expected) << c.name;
    }
    EXPECT_EQ(ai->GetPriorityTarget({}), nullptr);
}

TEST(UnitAITest, TheAttackTestAdmitsEightTenthsOfTheLongestRangeStrictly) {
    AIWorld w;
    WarRole* self = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(0));
    WarRole* target = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(5));
    AIWorld::SetRange(self, FInt(10));
    auto* ai = AIWorld::AI(self);
    const struct {
        FInt x;
        bool in;
    } cases[] = {{FInt::FromDecimal("7.99"), true}, {FInt(8), false}, {FInt(-7), true}, {FInt(20), false}};
    for (const auto& c : cases) {
        AIWorld::Place(target, At(c.x));
        EXPECT_EQ(ai->IsTargetInMaxAttackRange(target->GetUnit()), c.in) << c.x.ToDouble();
    }
    EXPECT_FALSE(ai->IsTargetInMaxAttackRange());  // no aim target
    // The range's raw value is cut to tenths first: a range of 10 plus one raw step reaches no farther.
    AIWorld::SetRange(self, FInt::FromRaw(FInt(10).RawValue() + 9));
    AIWorld::Place(target, At(FInt(8)));
    EXPECT_FALSE(ai->IsTargetInMaxAttackRange(target->GetUnit()));
}

TEST(UnitAITest, TheSearchKeepsVisibleHurtableOrdinaryEnemiesInSightRangeAndTheAimTargetSticks) {
    AIWorld w;
    WarRole* self = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* a = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, At(5));
    WarRole* b = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(15));
    WarRole* far = w.Create(1004, Own::BlueTeam, WarRoleType::Hero, At(25));
    WarRole* hidden = w.Create(1005, Own::BlueTeam, WarRoleType::Hero, At(6));
    WarRole* monster = w.Create(300, Own::Neutral, WarRoleType::Monster, At(3));
    WarRole* point = w.Create(100, Own::BlueTeam, WarRoleType::Monster, At(2), -1, false,
                              WarRoleOtherType::OtherType_OccupyPoint);
    WarRole* tower = w.Create(100, Own::BlueTeam, WarRoleType::Soldier, At(4));
    WarRole* immune = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(1));
    for (WarRole* r : {a, b, far, hidden, monster, point, tower, immune}) ASSERT_NE(r, nullptr);
    ASSERT_EQ(point->GetUnit()->MainType(), UnitMainType::Architecture);
    hidden->GetUnit()->Invisible->invisibleOnSkill = true;
    immune->GetUnit()->SetImmuneHurt(true);
    AIWorld::SetRange(self, FInt(10));
    auto* ai = AIWorld::AI(self);
    ai->SetFindTargetRange(FInt(1500));  // 20 world units
    ai->SetChaseRange(FInt(2000));
    w.Sees(Own::RedTeam, {999, monster->GetRoleIndex(), point->GetRoleIndex(), hidden->GetRoleIndex(),
                          immune->GetRoleIndex(), a->GetRoleIndex(), b->GetRoleIndex(), far->GetRoleIndex(),
                          tower->GetRoleIndex()});

    ai->FindNewTarget();
    EXPECT_EQ(ai->SeekTargetList, (std::vector<Unit*>{a->GetUnit(), b->GetUnit(), tower->GetUnit()}));
    EXPECT_EQ(ai->AimTargetList, (std::vector<Unit*>{a->GetUnit(), tower->GetUnit()}));
    EXPECT_EQ(ai->curAimTarget, tower->GetUnit());  // the nearer of the two in the attack test
    EXPECT_TRUE(ai->IsTargetInTeamSight());
    // Seen, but not to be fired at.
    EXPECT_TRUE(ai->IsTargetInTeamSight(hidden->GetUnit()));

    // Only b left, out of the attack test: a current aim target inside sight range stays...
    ai->curAimTarget = b->GetUnit();
    w.Sees(Own::RedTeam, {far->GetRoleIndex(), b->GetRoleIndex()});
    ai->FindNewTarget();
    EXPECT_TRUE(ai->AimTargetList.empty());
    EXPECT_EQ(ai->curAimTarget, b->GetUnit());
    // ...but anything inside the attack test takes over.
    w.Sees(Own::RedTeam, {b->GetRoleIndex(), a->GetRoleIndex()});
    ai->FindNewTarget();
    EXPECT_EQ(ai->curAimTarget, a->GetUnit());
    // Nothing seen: no target.
    w.Sees(Own::RedTeam, {});
    ai->FindNewTarget();
    EXPECT_FALSE(ai->HasTarget());
    EXPECT_FALSE(ai->IsTargetInTeamSight());
}

TEST(UnitAITest, ATargetThatLeftTheBattleCannotBeFiredAtAndTheLastFireTargetCountsInRange) {
    AIWorld w;
    WarRole* self = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(0));
    WarRole* gone = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(2));
    WarRole* last = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(6));
    AIWorld::SetRange(self, FInt(10));
    auto* ai = AIWorld::AI(self);
    Unit* goneUnit = gone->GetUnit();
    ai->SetForceTarget(goneUnit);
    EXPECT_TRUE(ai->IsTargetCanFired());
    w.world.Registry().DelWarRole(gone);
    // The unit stays readable but has no role any more.
    EXPECT_EQ(goneUnit->WarRole(), nullptr);
    EXPECT_TRUE(ai->HasTarget());
    EXPECT_FALSE(ai->IsTargetCanFired());
    EXPECT_TRUE(ai->GetFireTargetList().size() == 1u);  // the attack test alone does not look at roles
    // The unit's last fire target, alive and within the full range, still lets it fire.
    self->GetUnit()->LastFireTarget = last->GetUnit();
    EXPECT_TRUE(ai->IsTargetCanFired());
    AIWorld::Place(last, At(10));
    EXPECT_FALSE(ai->IsTargetCanFired());
}

TEST(UnitAITest, TheHealthShareUsesWholeHitPointsAndIsZeroBelowOneMaximumHitPoint) {
    AIWorld w;
    WarRole* self = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    auto* ai = AIWorld::AI(self);
    const struct {
        const char* name;
        FInt current, max;
        int32_t percent;
    } cases[] = {
        {"half", FInt(500), FInt(1000), 5000},
        {"full", FInt(1000), FInt(1000), 10000},
        {"whole parts only", FInt::FromDecimal("7.9"), FInt::FromDecimal("10.2"), 7000},
        {"a maximum below one", FInt::FromDecimal("0.5"), FInt::FromDecimal("0.9"), 0},
        {"no maximum", FInt::Zero, FInt::Zero, 0},
    };
    for (const auto& c : cases) {
        AIWorld::SetHp(self, c.current, c.max);
        EXPECT_EQ(ai->GetHpPercent(), c.percent) << c.name;
    }
    ai->HpPercent = 9999;
    EXPECT_EQ(ai->WaitForHpRecovery(), bt::Status::Running);
    ai->HpPercent = 10000;
    EXPECT_EQ(ai->WaitForHpRecovery(), bt::Status::Success);
}

TEST(UnitAITest, TeamStrengthSumsInSixtyFourBitsWithTheRobotsOwnHealthShare) {
    AIWorld w;
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* mate = w.Create(1002, Own::RedTeam, WarRoleType::Hero, At(3));
    WarRole* enemy = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(-3));
    WarRole* distant = w.Create(1004, Own::BlueTeam, WarRoleType::Hero, At(30));
    auto* ai = AIWorld::AI(robot);
    const auto power = [](WarRole* r, int32_t p) { r->ItemManager->FirePower = p; };
    // 100 x 20,000,000 x 2 is beyond 32 bits: a 32-bit sum would wrap below the enemy's.
    power(robot, 20000000);
    power(mate, 20000000);
    power(enemy, 30000000);
    power(distant, 2000000000);
    EXPECT_TRUE(ai->IsAroundTeamStrongThanEnemy(1300, 100));  // 4e9 x 100 >= 3e9 x 100
    EXPECT_FALSE(ai->IsAroundTeamStrongThanEnemy(1300, 140));
    // The distant enemy counts once the range reaches it.
    EXPECT_FALSE(ai->IsAroundTeamStrongThanEnemy(3000, 100));
    // The robot's own health weighs everyone alike: at 0 both sides are 0.
    AIWorld::SetHp(robot, FInt::Zero, FInt(1000));
    EXPECT_TRUE(ai->IsAroundTeamStrongThanEnemy(3000, 100));
    // The dead are left out.
    AIWorld::SetHp(robot, FInt(1000), FInt(1000));
    enemy->GetUnit()->dead = true;
    power(enemy, 2000000000);
    EXPECT_TRUE(ai->IsAroundTeamStrongThanEnemy(1300, 100));
}

TEST(UnitAITest, TheNearestBuildingLendsItsFirePowerWhenCloseAndNotBusyWithSoldiers) {
    AIWorld w;
    WarRole* self = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* own = w.Create(100, Own::RedTeam, WarRoleType::Soldier, At(4));
    auto* ai = AIWorld::AI(self);
    ASSERT_EQ(own->GetUnit()->MainType(), UnitMainType::Architecture);
    AIWorld::SetRange(own, FInt(10));
    own->ItemManager->FirePower = 70;
    EXPECT_EQ(ai->GetNearestArchitectureStrength(), 70);  // 4 < 10 / 2
    AIWorld::Place(own, At(6));
    EXPECT_EQ(ai->GetNearestArchitectureStrength(), 0);
    // Another side's building reaches 200 world units beyond its range.
    own->m_Own = Own::BlueTeam;
    AIWorld::Place(own, At(150));
    EXPECT_EQ(ai->GetNearestArchitectureStrength(), -70);
    // Soldiers it shoots at with more than 250 hit points between them keep it busy.
    WarRole* s1 = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(140));
    WarRole* s2 = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(141));
    AIWorld::SetHp(s1, FInt(200), FInt(300));
    AIWorld::SetHp(s2, FInt(50), FInt(300));
    own->GetUnit()->FireTargetList = {s1->GetUnit(), s2->GetUnit(), self->GetUnit()};
    EXPECT_EQ(ai->GetNearestArchitectureStrength(), -70);  // 250 is not more than 250
    AIWorld::SetHp(s2, FInt(51), FInt(300));
    EXPECT_EQ(ai->GetNearestArchitectureStrength(), 0);
}

TEST(UnitAITest, ARobotIsInTeamGuardOnlyWithATeammateAheadInItsLanePair) {
    AIWorld w;
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    auto* ai = AIWorld::AI(robot);
    robot->marchLineId = 1;
    EXPECT_FALSE(ai->IsInTeamGuard());  // it counts only itself
    WarRole* mate = w.Create(1002, Own::RedTeam, WarRoleType::Hero, At(5));
    mate->marchLineId = 3;  // the other lane pair
    EXPECT_FALSE(ai->IsInTeamGuard());
    mate->marchLineId = 2;  // lanes 1 and 2 pair up
    EXPECT_TRUE(ai->IsInTeamGuard());
    // A red robot is behind a teammate up to one unit ahead of it.
    AIWorld::Place(mate, At(-1));
    EXPECT_FALSE(ai->IsInTeamGuard());
    AIWorld::Place(mate, At(FInt::FromDecimal("-0.99")));
    EXPECT_TRUE(ai->IsInTeamGuard());
    mate->GetUnit()->dead = true;
    EXPECT_FALSE(ai->IsInTeamGuard());
    // Blue looks the other way along x.
    WarRole* blue = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(0));
    WarRole* blueMate = w.Create(1004, Own::BlueTeam, WarRoleType::Hero, At(-5));
    blue->marchLineId = blueMate->marchLineId = 4;
    EXPECT_TRUE(AIWorld::AI(blue)->IsInTeamGuard());
    AIWorld::Place(blueMate, At(5));
    EXPECT_FALSE(AIWorld::AI(blue)->IsInTeamGuard());
}

TEST(UnitAITest, ARoamTakesTheFirstWalkablePointAndAfterFiveRefusalsTheLastOneAnyway) {
    AIWorld w;
    ASSERT_TRUE(w.LoadMap());
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(40, 30));
    auto* ai = AIWorld::AI(robot);
    const BattleRandom& random = BattleSession::Current().random;
    // Open water five units around: the first try is taken.
    uint64_t before = random.DrawCount();
    ai->Roam();
    EXPECT_EQ(random.DrawCount(), before + 1);
    EXPECT_TRUE(robot->bMarchPath);
    EXPECT_TRUE(robot->GetPlayerControlObj()->startMove());
    // Far off the map every cell is refused: five draws, then a move all the same.
    robot->GetPlayerControlObj()->SetStopMove();
    robot->bMarchPath = false;
    AIWorld::Place(robot, At(-500, -500));
    const GridType corner = MapInfoMgr::GetInstance().GetPointType(At(-500, -500));
    ASSERT_TRUE(corner == GridType::Null || corner == GridType::NotWalk);
    before = random.DrawCount();
    ai->Roam();
    EXPECT_EQ(random.DrawCount(), before + 5);
}

TEST(UnitAITest, TheFirstUsableSkillIsChosenInListOrderAndTheWalkEndsAtASkillWithoutAttributes) {
    AIWorld w;
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* enemy = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, At(0, 5));
    auto* ai = AIWorld::AI(robot);
    const std::vector<int32_t>& ids = robot->Skill()->GetUnitSkillIds();
    ASSERT_EQ(ids, (std::vector<int32_t>{2004, 2005, 2006}));
    EXPECT_EQ(ai->GetSkillItem(2005), robot->Skill()->GetSkillItem(2005));
    EXPECT_EQ(ai->GetSkillItem(2007), nullptr);  // another ship's skill
    SkillItem* first = ai->PickSkillItem(enemy);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID(), 2004);
    // A skill aimed at the enemy (the shield's shot) is usable only on a target within reach; one on
    // the own ship (the emergency repair) at any distance.
    const SkillItem* aimed = robot->Skill()->GetSkillItem(2005);
    ASSERT_NE(aimed, nullptr);
    WarRole* far = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(0, 200));
    EXPECT_FALSE(ai->CanUseSkillItem(aimed, nullptr));
    EXPECT_TRUE(ai->CanUseSkillItem(aimed, enemy));
    EXPECT_FALSE(ai->CanUseSkillItem(aimed, far));
    EXPECT_TRUE(ai->CanUseSkillItem(first, enemy));
    EXPECT_TRUE(ai->CanUseSkillItem(first, far));
    EXPECT_FALSE(ai->CanUseSkillItem(nullptr, enemy));
    // The first skill without attribute sets ends the walk, though the second could be used.
    auto& sets = const_cast<std::vector<const AttributeInfo*>&>(*first->Attrib());
    std::vector<const AttributeInfo*> kept;
    kept.swap(sets);
    EXPECT_EQ(ai->GetSkillItem(2004), nullptr);
    EXPECT_EQ(ai->PickSkillItem(enemy), nullptr);
    kept.swap(sets);
    // Used on the enemy: the skill is released.
    ai->SetTempSkillItem(first);
    EXPECT_EQ(ai->tempSkillItem(), first);
    ai->UseSkillItem(ai->tempSkillItem(), enemy);
    EXPECT_TRUE(first->IsReleaseing());
    ai->UseSkillItem(nullptr, enemy);  // nothing to use: nothing happens
}

// A robot may cast every ready skill whose band holds the enemy, in slot order; of them it picks the
// first, but not the one its last look picked while another is usable, so that the quick first slot
// does not take every look at a close enemy. With one usable skill that one is picked again. The sea man's
// mine field reaches beyond its blink, so that its mines are laid ahead of an enemy that comes its way.
TEST(UnitAITest, ARobotPicksTheFirstUsableSkillButNotItsLastPickWhileAnotherIsUsable) {
    AIWorld w;
    WarRole* robot = w.Create(1002, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* enemy = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(0, 3));
    auto* ai = AIWorld::AI(robot);
    ASSERT_EQ(robot->Skill()->GetUnitSkillIds(), (std::vector<int32_t>{2007, 2008, 2009}));
    const struct {
        int units;
        int32_t last;  // the skill of the last look (0: none)
        std::vector<int32_t> usable;
        int32_t picked;
    } cases[] = {
        {3, 0, {2007, 2008, 2009}, 2007},  {3, 2007, {2007, 2008, 2009}, 2008},
        {3, 2008, {2007, 2008, 2009}, 2007}, {15, 2008, {2007, 2008, 2009}, 2007},
        {20, 2008, {2008, 2009}, 2009},     {24, 2009, {2008, 2009}, 2008},
        {29, 2008, {2008}, 2008},
        {200, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " units off, last " + std::to_string(c.last));
        AIWorld::Place(enemy, At(0, c.units));
        ai->SetTempSkillItem(c.last != 0 ? robot->Skill()->GetSkillItem(c.last) : nullptr);
        std::vector<int32_t> usable;
        for (const SkillItem* item : ai->UsableSkillItems(enemy)) usable.push_back(item->ID());
        EXPECT_EQ(usable, c.usable);
        const SkillItem* picked = ai->PickSkillItem(enemy);
        EXPECT_EQ(picked != nullptr ? picked->ID() : 0, c.picked);
    }
}

// A look aims at the nearest enemy hero while one of the ship's skills reaches it; else the ship's skills
// that act on an enemy go to the nearest enemy soldier or sea monster in sight within their band (heroes
// seldom meet, and a boarding or a taunt would wait all battle). Never at a hidden ship, an own one or a
// building, and the bag's skills stay the hero's.
TEST(UnitAITest, ALookWithoutAShipSkillForTheEnemyHeroAimsItAtTheNearestSoldierOrMonster) {
    enum class Other { None, EnemySoldier, Monster, OwnSoldier, HiddenSoldier, Tower };
    const struct {
        const char* name;
        int heroUnits;
        Other other;
        int otherUnits;
        bool aimsOther;
        int32_t picked;
    } cases[] = {
        {"a hero in reach comes first", 3, Other::EnemySoldier, 2, false, 2007},
        {"a soldier in the boarding's band", 200, Other::EnemySoldier, 10, true, 2007},
        {"a monster in the boarding's band", 200, Other::Monster, 10, true, 2007},
        {"a soldier only the mines reach", 200, Other::EnemySoldier, 25, true, 2008},
        {"a soldier beyond every band", 200, Other::EnemySoldier, 100, false, 0},
        {"an own soldier", 200, Other::OwnSoldier, 10, false, 0},
        {"a hidden soldier", 200, Other::HiddenSoldier, 10, false, 0},
        {"a building", 200, Other::Tower, 10, false, 0},
        {"nothing else", 200, Other::None, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIWorld w;
        WarRole* robot = w.Create(1002, Own::RedTeam, WarRoleType::Hero, At(0));
        WarRole* hero = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(0, c.heroUnits));
        WarRole* other = nullptr;
        const Vector2d at = At(FInt(c.otherUnits), FInt::Zero);
        switch (c.other) {
            case Other::None:
                break;
            case Other::EnemySoldier:
            case Other::HiddenSoldier:
                other = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, at);
                break;
            case Other::Monster:
                other = w.Create(300, Own::Neutral, WarRoleType::Monster, at);
                break;
            case Other::OwnSoldier:
                other = w.Create(200, Own::RedTeam, WarRoleType::Soldier, at);
                break;
            case Other::Tower:
                other = w.Create(100, Own::BlueTeam, WarRoleType::Soldier, at);
                break;
        }
        if (c.other != Other::None) {
            ASSERT_NE(other, nullptr);
        }
        if (c.other == Other::HiddenSoldier) {
            ASSERT_NE(other->GetUnit()->Invisible, nullptr);
            other->GetUnit()->Invisible->invisibleOnGrass = true;
        }
        auto* ai = AIWorld::AI(robot);
        ai->PickSkillAim();
        EXPECT_EQ(ai->NearestEnemyHero(), c.aimsOther ? other : hero);
        const SkillItem* picked = ai->tempSkillItem();
        EXPECT_EQ(picked != nullptr ? picked->ID() : 0, c.picked);
    }
}

// A robot reading back to base picks no skill, not even one on its own ship that needs no enemy in
// reach: any cast would end the read and keep the wounded robot from ever getting home.
TEST(UnitAITest, ARobotReadingBackToBasePicksNoSkill) {
    AIWorld w;
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* enemy = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, At(0, 5));
    auto* ai = AIWorld::AI(robot);
    const std::vector<int32_t> bag{0, 5007};
    robot->Skill()->SetItemSkill(&bag);
    WarAPI::ReleaseSkill(robot, 8000, 0);
    const SkillItem* home = robot->Skill()->GetSkillItem(8000);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->IsReleaseing()) << "the back-to-base read did not start";
    for (const WarRole* target : std::vector<const WarRole*>{enemy, nullptr})
        EXPECT_EQ(ai->PickSkillItem(target), nullptr);
    robot->Skill()->StopSkill(8000);
    ASSERT_FALSE(home->IsReleaseing());
    SkillItem* first = ai->PickSkillItem(enemy);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID(), 2004);
}

// After its ship's skills a robot walks the skills its bag's items give: with every ship skill
// banned, the telescope's devour is its pick near an enemy, and out of the devour's reach the rum
// barrel's repair, which acts on the own ship; a usable ship skill still comes first.
TEST(UnitAITest, ARobotTurnsToItsItemsSkillsWhenNoShipSkillCanBeUsed) {
    AIWorld w;
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* enemy = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, At(0, 5));
    auto* ai = AIWorld::AI(robot);
    const std::vector<int32_t> bag{0, 5006, 5007};
    robot->Skill()->SetItemSkill(&bag);
    for (SkillItem* ship : robot->Skill()->GetUnitSkill()) ship->BanSkill(true);
    SkillItem* devour = ai->PickSkillItem(enemy);
    ASSERT_NE(devour, nullptr);
    EXPECT_EQ(devour->ID(), 2021);
    WarRole* far = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(0, 200));
    SkillItem* repair = ai->PickSkillItem(far);
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(repair->ID(), 8001);
    // With none of them left, nothing is picked.
    const std::vector<int32_t> empty{0};
    robot->Skill()->SetItemSkill(&empty);
    EXPECT_EQ(ai->PickSkillItem(far), nullptr);
    for (SkillItem* ship : robot->Skill()->GetUnitSkill()) ship->BanSkill(false);
    SkillItem* first = ai->PickSkillItem(enemy);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID(), 2004);
}

// A robot's skill aim is whole degrees from fixed-point arithmetic alone: the eight compass
// directions and a 3-4-5 triangle come out exact from any origin and at any distance, down to a
// target a few millionths of a unit away (which a round trip through single-precision floats
// flattens to no direction at all).
TEST(UnitAITest, ARobotsSkillAimIsExactInEveryDirectionFromAnyOrigin) {
    const struct {
        int dx, dy;
        int32_t degrees;
    } directions[] = {
        {1, 0, 0},     {1, 1, 45},   {0, 1, 90},   {-1, 1, 135}, {-1, 0, 180},
        {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}, {3, 4, 53},   {-4, 3, 143},
    };
    const Vector2d origins[] = {At(0), At(FInt::FromDecimal("123.25"), FInt(-47)), At(-400, 900)};
    for (const Vector2d& from : origins) {
        for (const FInt scale : {FInt::FromRaw(int64_t{1} << 14), FInt(1), FInt(7), FInt(250)}) {
            for (const auto& d : directions) {
                const Vector2d to = from + Vector2d(FInt(d.dx) * scale, FInt(d.dy) * scale);
                const int32_t angle = UnitAI::AimAngle(from, to);
                EXPECT_EQ((angle % 360 + 360) % 360, d.degrees)
                    << "towards (" << d.dx << ", " << d.dy << ") x" << scale.ToFloat() << " from ("
                    << from.x.ToFloat() << ", " << from.y.ToFloat() << ")";
            }
        }
    }
    EXPECT_EQ(UnitAI::AimAngle(At(5, 5), At(5, 5)), 0);
}

TEST(UnitAITest, SightSafetyAndDangerFollowTheOtherSidesViewAndTheBuildingsRanges) {
    AIWorld w;
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* ownTower = w.Create(100, Own::RedTeam, WarRoleType::Soldier, At(5));
    WarRole* enemyTower = w.Create(100, Own::BlueTeam, WarRoleType::Soldier, At(-14));
    AIWorld::SetRange(ownTower, FInt(6));
    AIWorld::SetRange(enemyTower, FInt(10));
    auto* ai = AIWorld::AI(robot);
    EXPECT_TRUE(ai->IsInSafeArea());
    EXPECT_TRUE(ai->IsInSafety());
    w.SeesOf(Own::BlueTeam, Own::RedTeam, {robot->GetRoleIndex()});
    EXPECT_TRUE(ai->IsInEnemySight());
    EXPECT_FALSE(ai->IsInSafety());
    // Danger reaches 300 range units (4 world units) beyond an enemy building's range.
    EXPECT_FALSE(ai->IsInDanger());
    AIWorld::Place(enemyTower, At(FInt::FromDecimal("-13.9")));
    EXPECT_TRUE(ai->IsInDanger());
    ownTower->GetUnit()->dead = true;
    EXPECT_FALSE(ai->IsInSafeArea());
}

TEST(UnitAITest, TheHuntTakesTheNearestSeenEnemyHeroInReachOutOfItsBuildingsCover) {
    AIWorld w;
    ASSERT_TRUE(w.LoadMap());  // for the chase's move order
    // Open sea around the robot.
    const auto At = [](FInt x, FInt y = FInt::Zero) { return Vector2d(FInt(40) + x, FInt(30) + y); };
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* mate = w.Create(1002, Own::RedTeam, WarRoleType::Hero, At(2));
    WarRole* soldier = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(3));
    WarRole* unseen = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(4));
    WarRole* hidden = w.Create(1004, Own::BlueTeam, WarRoleType::Hero, At(5));
    WarRole* covered = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, At(6, 30));
    WarRole* near = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(10));
    WarRole* far = w.Create(1004, Own::BlueTeam, WarRoleType::Hero, At(20));
    WarRole* tower = w.Create(100, Own::BlueTeam, WarRoleType::Soldier, At(6, 40));
    for (WarRole* r : {mate, soldier, unseen, hidden, covered, near, far, tower}) ASSERT_NE(r, nullptr);
    hidden->GetUnit()->Invisible->invisibleOnSkill = true;
    AIWorld::SetRange(tower, FInt(6));
    auto* ai = AIWorld::AI<PlayerAI>(robot);
    w.Sees(Own::RedTeam, {mate->GetRoleIndex(), soldier->GetRoleIndex(), hidden->GetRoleIndex(),
                          far->GetRoleIndex(), near->GetRoleIndex(), covered->GetRoleIndex()});
    struct Case {
        const char* name;
        int32_t range;  // table distance, 75 to a world unit
        std::function<void()> before;
        const WarRole* hunted;
    };
    const Case cases[] = {
        {"the nearest of the seen enemy heroes in reach", 2000, [] {}, near},
        {"the next one when it sinks", 2000, [&] { near->GetUnit()->dead = true; }, far},
        {"none beyond reach", 1400, [] {}, nullptr},
        // 30 units off, 10 from a tower of range 6: beyond 2 units of margin it is fair game...
        {"a hero out of its tower's cover", 2400, [&] { far->GetUnit()->dead = true; }, covered},
        // ...and inside it is not.
        {"none under its tower's cover", 2600, [&] { AIWorld::Place(covered, At(6, 33)); }, nullptr},
        {"a hero whose tower fell", 2600, [&] { tower->GetUnit()->dead = true; }, covered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        EXPECT_EQ(ai->FindHuntTarget(c.range), c.hunted != nullptr);
        EXPECT_EQ(ai->HuntTargetIndex, c.hunted != nullptr ? c.hunted->GetRoleIndex() : 0);
    }
    // The chase is a move order at the hunted ship.
    ai->ChaseHuntTarget();
    EXPECT_EQ(robot->GetPlayerControlObj()->TargetPosition(), covered->GetUnit()->Position);
}

TEST(UnitAITest, TheMarchLineIsTheOneNearestMostOfTheSeenEnemyHeroes) {
    AIWorld w;
    ASSERT_TRUE(w.LoadMap());
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    // A point halfway along each line.
    const auto middle = [&](int line) {
        const std::vector<int>& points = map.GetMarchLanes().at(line);
        const Vector2d* p = map.LanePoint(line, points[points.size() / 2]);
        EXPECT_NE(p, nullptr);
        return p != nullptr ? *p : Vector2d();
    };
    WarRole* robot = w.Create(1001, Own::RedTeam, WarRoleType::Hero, middle(2));
    auto* ai = AIWorld::AI<PlayerAI>(robot);
    ai->RouteLineId = 4;
    WarRole* top1 = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, middle(1));
    WarRole* bottom1 = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, middle(3));
    WarRole* bottom2 = w.Create(1004, Own::BlueTeam, WarRoleType::Hero, middle(3) + At(1));
    WarRole* unseenTop = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, middle(1) + At(1));
    WarRole* mateTop = w.Create(1003, Own::RedTeam, WarRoleType::Hero, middle(1) + At(2));
    struct Case {
        const char* name;
        std::vector<const WarRole*> seen;
        int32_t line;
    };
    const Case cases[] = {
        {"none seen: the line it has", {}, 4},
        {"the line of the one seen", {top1}, 1},
        {"most of them", {top1, bottom1, bottom2}, 3},
        {"equals: the lower line", {bottom1, top1}, 1},
        {"only enemy heroes count", {mateTop, bottom1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> indices;
        for (const WarRole* r : c.seen) indices.push_back(r->GetRoleIndex());
        w.Sees(Own::RedTeam, indices);
        EXPECT_EQ(ai->LineOfSeenEnemyHeroes(), c.line);
    }
    ASSERT_NE(unseenTop, nullptr);
}

TEST(UnitAITest, TheAgentsTargetsStatusAndScratchValuesEnterTheRolesHash) {
    AIWorld w;
    WarRole* self = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* other = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, At(3));
    auto* ai = AIWorld::AI<PlayerAI>(self);
    const auto hash = [&] {
        StateHasher h;
        self->Hash(h);
        return h.Value();
    };
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"aim target", [&] { ai->curAimTarget = other->GetUnit(); }},
        {"seek list", [&] { ai->SeekTargetList.push_back(other->GetUnit()); }},
        {"chase range", [&] { ai->SetChaseRange(FInt(100)); }},
        {"scratch value", [&] { ai->tempValue2 = 4; }},
        {"nearest enemy hero", [&] { ai->SetNearestEnemyHero(other); }},
        {"mood", [&] { ai->PlayerStatus = EPlayerStatus::Flee; }},
        {"hunt target", [&] { ai->HuntTargetIndex = other->GetRoleIndex(); }},
        {"tree status", [&] { ai->_status = bt::Status::Failure; }},
    };
    uint64_t last = hash();
    for (const auto& c : changes) {
        c.change();
        const uint64_t now = hash();
        EXPECT_NE(now, last) << c.name;
        last = now;
    }
    // Scratch roles and skills are kept by index: a role that left reads as none.
    EXPECT_EQ(ai->NearestEnemyHero(), other);
    w.world.Registry().DelWarRole(other);
    EXPECT_EQ(ai->NearestEnemyHero(), nullptr);
}

// An agent with no aim and empty lists adds them as kept zeros: whatever it aims at or lists and
// wherever its hash starts, an untapped hash is the one the tapped walk gives value by value.
TEST(UnitAITest, TheAimAndTheListsHashAsTheirValuesAtEveryPlace) {
    struct Case {
        const char* name;
        std::function<void(UnitAI&, Unit*)> set;
    } cases[] = {
        {"no aim, empty lists", [](UnitAI&, Unit*) {}},
        {"an aim", [](UnitAI& ai, Unit* u) { ai.curAimTarget = u; }},
        {"an aim list", [](UnitAI& ai, Unit* u) { ai.AimTargetList.push_back(u); }},
        {"a seek list", [](UnitAI& ai, Unit* u) { ai.SeekTargetList.push_back(u); }},
        {"a fire list", [](UnitAI& ai, Unit* u) { ai.FireTargetList.push_back(u); }},
    };
    for (const Case& c : cases) {
        AIWorld w;
        WarRole* self = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
        WarRole* other = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, At(3));
        auto* ai = AIWorld::AI<PlayerAI>(self);
        ASSERT_NE(ai, nullptr);
        c.set(*ai, other->GetUnit());
        testing::ExpectKeptValuesHashAsWalkedAtEveryPlace(c.name, [&](StateHasher& h) { ai->Hash(h); });
    }
}

}  // namespace
}  // namespace naval
