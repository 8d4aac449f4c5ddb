// The battle's trees on the battle's own agents: each kind of role loads its
// tree from the battle's workspace and the trees read and write the agents'
// real properties.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/common/Global.h"
#include "battle/roles/ai/MonsterAI.h"
#include "battle/roles/ai/PlayerAI.h"
#include "battle/roles/ai/SoldierAI.h"
#include "battle/roles/ai/TreviqSystem.h"
#include "battle/roles/ai/testing/AIWorld.h"
#include "battle/roles/bt/BattleTrees.h"
#include "battle/roles/bt/InstallBattleTrees.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::AIWorld;

// The trees are installed before the battle's AI starts, and taken out after it.
struct TreesInstalled {
    TreesInstalled() { InstallBattleTrees(); }
    ~TreesInstalled() { TreviqSystem::SetTrees(nullptr); }
};

class BattleTreesOnAgentsTest : public ::testing::Test {
  protected:
    // One AI tick on the step given; the step's counter update sets the workspace's frame.
    void Think(UnitAI* ai) {
        Global::SetCombatTime(step_);
        ai->Tick();
        step_ += 10;
    }
    PlayerAI* Robot(EPlayerStatus mood, int32_t hpPercent) {
        WarRole* r = w.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(10), FInt(10)});
        EXPECT_NE(r, nullptr);
        robot_ = r;
        auto* ai = AIWorld::AI<PlayerAI>(r);
        EXPECT_NE(ai, nullptr);
        ai->AiEnabled = true;
        ai->PlayerStatus = mood;
        SetHpPercent(hpPercent);
        return ai;
    }
    void SetHpPercent(int32_t hundredths) { AIWorld::SetHp(robot_, FInt(hundredths), FInt(10000)); }
    static std::vector<int64_t> State(const UnitAI* ai) {
        std::vector<int64_t> out;
        ai->AppendTreeState(out);
        return out;
    }

    testing::LogCapture log;
    TreesInstalled installed;
    AIWorld w;
    WarRole* robot_ = nullptr;
    uint32_t step_ = 3;
};

TEST_F(BattleTreesOnAgentsTest, EveryLoadedTreeIsInTheBattlesWorkspace) {
    for (const char* name : {"SoldierBT2", "MonsterBT", "PlayerBT2", "GameBT", "TowerBT"})
        EXPECT_TRUE(w.common->Workspace().Has(name)) << name;
    EXPECT_TRUE(w.common->btloadResult);
    EXPECT_FALSE(log.Has(LogType::Error, "Behavior tree data load failed! GameBT"));
}

TEST_F(BattleTreesOnAgentsTest, ASoldiersFirstTickSetsItsRangesAndEntersTheRepeat) {
    WarRole* s = w.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(10), FInt(3)});
    auto* ai = AIWorld::AI<SoldierAI>(s);
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(ai->btloadResult);
    EXPECT_EQ(State(ai).front(), -1);
    Think(ai);
    EXPECT_EQ(ai->SeekTargetRange, Global::RangeConversion(FInt(1500)));
    EXPECT_EQ(ai->ChaseRange, Global::RangeConversion(FInt(2000)));
    EXPECT_EQ(ai->_status, bt::Status::Running);
    // The tree's first sequence now runs its second child, the repeat.
    EXPECT_EQ(State(ai).front(), 1);
}

TEST_F(BattleTreesOnAgentsTest, AMonstersFirstTickSetsItsLeashAndAlertRanges) {
    WarRole* m = w.Create(300, WarRoleOwn::Neutral, WarRoleType::Monster, {FInt(10), FInt(3)});
    auto* ai = AIWorld::AI<MonsterAI>(m);
    ASSERT_NE(ai, nullptr);
    Think(ai);
    EXPECT_EQ(ai->ChaseRange, Global::RangeConversion(FInt(1500)));
    EXPECT_EQ(ai->AssistRange, Global::RangeConversion(FInt(700)));
    EXPECT_EQ(ai->MonsterStatus, EMonsterStatus::Idle);
    EXPECT_EQ(State(ai).front(), 1);
}

TEST_F(BattleTreesOnAgentsTest, TheRobotsStartDrawsItsWaitAndLane) {
    PlayerAI* ai = Robot(EPlayerStatus::Idle, 8000);
    Think(ai);
    EXPECT_GE(ai->WaitForGo, 2);
    EXPECT_LT(ai->WaitForGo, 8);
    EXPECT_GE(ai->RouteLineId, 1);
    EXPECT_LT(ai->RouteLineId, 5);
    EXPECT_EQ(ai->HpPercent, 0);  // not yet in the repeat
    Think(ai);
    EXPECT_EQ(ai->HpPercent, 8000);
    EXPECT_GE(ai->tempValue2, trees::kRobotLookMin);
    EXPECT_LT(ai->tempValue2, trees::kRobotLookMax);
}

TEST_F(BattleTreesOnAgentsTest, TheFountainHoldsTheRobotUntilItsHitPointsAreFull) {
    PlayerAI* ai = Robot(EPlayerStatus::Flee, 9999);
    ai->IsEnterFountain = true;
    for (int i = 0; i < 6; ++i) Think(ai);
    EXPECT_EQ(ai->HpPercent, 9999);
    EXPECT_TRUE(ai->IsEnterFountain);
    EXPECT_EQ(ai->PlayerStatus, EPlayerStatus::Flee);
    SetHpPercent(10000);
    Think(ai);
    EXPECT_FALSE(ai->IsEnterFountain);
    EXPECT_EQ(ai->PlayerStatus, EPlayerStatus::Idle);
}

TEST_F(BattleTreesOnAgentsTest, LowHitPointsWhileRoamingSwitchAtTheLowMarkNotAbove) {
    for (const int32_t hp : {trees::kRobotLowHp, trees::kRobotLowHp + 1}) {
        SCOPED_TRACE(hp);
        // An own tower around the robot and no enemy seeing it: the robot is safe, so the
        // low-hit-points branch starts its back-to-base skill.
        WarRole* tower = w.Create(100, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(10), FInt(11)});
        ASSERT_NE(tower, nullptr);
        AIWorld::SetRange(tower, FInt(30));
        PlayerAI* ai = Robot(EPlayerStatus::Roam, 8000);
        ASSERT_TRUE(ai->IsInSafety());
        Think(ai);
        Think(ai);
        EXPECT_FALSE(ai->IsUsingBackBaseSkill);
        SetHpPercent(hp);
        Think(ai);
        EXPECT_EQ(ai->HpPercent, hp);
        EXPECT_EQ(ai->IsUsingBackBaseSkill, hp <= trees::kRobotLowHp);
        EXPECT_EQ(ai->PlayerStatus, EPlayerStatus::Roam);
        WarRoleMgr::GetInstance().ClearAllRoleMap();
    }
}

// A look that finds no skill fails nothing: the robot's parallel runs on, and the next tick draws the
// wait before its next look.
TEST_F(BattleTreesOnAgentsTest, WithoutAUsableSkillTheRobotLooksAgainAfterANewWait) {
    PlayerAI* ai = Robot(EPlayerStatus::Idle, 8000);
    // Every skill of the ship banned: none can be used.
    SkillModule* skills = robot_->Skill();
    ASSERT_NE(skills, nullptr);
    for (const int32_t id : skills->GetUnitSkillIds())
        if (SkillItem* item = skills->GetSkillItem(id)) item->BanSkill(true);
    ASSERT_EQ(ai->PickSkillItem(ai->GetNearestEnemyHero()), nullptr);
    Think(ai);
    const uint32_t parallelStart = step_;
    Think(ai);
    const int32_t wait = ai->tempValue2;
    ASSERT_GE(wait, trees::kRobotLookMin);
    // The skill child's wait ends on the first tick whose frame f has f + 1 - start >= wait;
    // then no skill, and the next tick draws a new wait.
    while (step_ + 1 - parallelStart < static_cast<uint32_t>(wait)) {
        Think(ai);
        ASSERT_EQ(ai->tempValue2, wait);
    }
    Think(ai);
    EXPECT_EQ(ai->tempValue2, wait);
    EXPECT_EQ(ai->_status, bt::Status::Running);
    Think(ai);
    EXPECT_NE(ai->tempValue2, wait);
    EXPECT_GE(ai->tempValue2, trees::kRobotLookMin);
    EXPECT_LT(ai->tempValue2, trees::kRobotLookMax);
}

// The state hash reads a shared tree's running state straight from the agent's block: it has to
// be what the walk of the tree's nodes gives, tick after tick, on every kind of role that runs one.
TEST_F(BattleTreesOnAgentsTest, EveryBattleTreeKeepsItsWalkedStateInTheAgentsBlock) {
    WarRole* soldier = w.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(10), FInt(3)});
    WarRole* monster = w.Create(300, WarRoleOwn::Neutral, WarRoleType::Monster, {FInt(14), FInt(3)});
    PlayerAI* robot = Robot(EPlayerStatus::Roam, 8000);
    const std::vector<UnitAI*> ais = {AIWorld::AI<UnitAI>(soldier), AIWorld::AI<UnitAI>(monster), robot};
    bool moved = false;
    for (int tick = 0; tick < 40; ++tick) {
        if (tick == 20) SetHpPercent(3000);
        for (size_t i = 0; i < ais.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "ai " << i << " tick " << tick);
            ASSERT_NE(ais[i], nullptr);
            const std::vector<int64_t> before = State(ais[i]);
            Think(ais[i]);
            const std::vector<int64_t>* block = ais[i]->TreeStateBlock();
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(*block, State(ais[i]));
            moved = moved || *block != before;
        }
    }
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace naval
