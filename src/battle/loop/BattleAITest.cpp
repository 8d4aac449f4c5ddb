// The unit AI in the running local battle: every role made by the room set-up
// and the lanes has the agent of its kind, robots think on their phase steps
// with the tree workspace's frame at the step count, and the battle's end
// takes the AI start-up out again.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/BattleSession.h"
#include "battle/common/LockStepTools.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/GameAICommon.h"
#include "battle/roles/ai/MonsterAI.h"
#include "battle/roles/ai/PlayerAI.h"
#include "battle/roles/ai/SoldierAI.h"
#include "battle/roles/ai/TowerAI.h"
#include "battle/roles/ai/TreviqSystem.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Notes, per role index, the steps its tree ran on and the workspace's frame then.
struct Thinks {
    std::map<int32_t, std::vector<uint32_t>> steps;
    int wrongFrames = 0;
};

class NotingTree final : public bt::Node {
  public:
    explicit NotingTree(Thinks* out) : out_(out) {}
    bt::Status Tick(bt::Agent& agent) override {
        auto& ai = static_cast<UnitAI&>(agent);
        const uint32_t step = BattleSession::Current().StepCount;
        if (agent.GetWorkspace()->Frame() != static_cast<int64_t>(step)) ++out_->wrongFrames;
        out_->steps[ai.m_pWarRole->GetRoleIndex()].push_back(step);
        return bt::Status::Running;
    }
    void Abort(bt::Agent&) override {}

  private:
    Thinks* out_;
};

TEST(BattleAITest, EveryRoleHasTheAgentOfItsKindAndRobotsThinkOnTheirPhaseSteps) {
    testing::LogCapture log;
    Thinks thinks;
    TreviqSystem::SetTreeOverrides([&](bt::Workspace& ws) {
        ws.Register("PlayerBT2", [&] { return std::make_unique<NotingTree>(&thinks); });
        ws.Register("SoldierBT2", [&] { return std::make_unique<NotingTree>(&thinks); });
    });
    {
        ScriptedInput input(ScriptedInput::Wander());
        testing::LoopWorld world({.noServer = true, .input = &input});
        world.Start();
        ASSERT_NE(GameAICommon::Instance(), nullptr);
        const uint32_t steps = 1000;  // the lanes' first waves are out
        world.Step(static_cast<int>(steps));
        WarRoleMgr& registry = WarRoleMgr::GetInstance();
        const IRoomInformation* room = LockStepTools::roomInformation();
        ASSERT_NE(room, nullptr);
        size_t soldiers = 0;
        int robots = 0;
        for (const int32_t index : registry.GetRoleList()) {
            const WarRole* role = registry.GetWarRole(index);
            ASSERT_NE(role, nullptr);
            const Unit* unit = role->GetUnit();
            const auto* ai = dynamic_cast<const UnitAI*>(role->GetUnitAI());
            ASSERT_NE(ai, nullptr) << "role " << index;
            switch (unit->MainType()) {
                case UnitMainType::Hero: {
                    EXPECT_NE(dynamic_cast<const PlayerAI*>(ai), nullptr) << index;
                    const bool robot = room->IsRobot(role->PlayerID());
                    EXPECT_EQ(ai->AiEnabled, robot) << index;
                    robots += robot ? 1 : 0;
                    // A robot thinks on its phase steps only, from the first one on.
                    std::vector<uint32_t> expected;
                    if (robot)
                        for (uint32_t s = 1; s <= steps; ++s)
                            if (s % 10 == static_cast<uint32_t>(unit->m_pUnitAIIndex)) expected.push_back(s);
                    if (unit->Dead() || role->DeadNumber > 0) continue;  // a death stops its steps
                    EXPECT_EQ(thinks.steps[index], expected) << "hero " << index;
                    break;
                }
                case UnitMainType::Soldier:
                    EXPECT_NE(dynamic_cast<const SoldierAI*>(ai), nullptr) << index;
                    EXPECT_TRUE(ai->btloadResult);
                    ++soldiers;
                    break;
                case UnitMainType::Architecture:
                    EXPECT_NE(dynamic_cast<const TowerAI*>(ai), nullptr) << index;
                    EXPECT_FALSE(ai->btloadResult);
                    break;
                case UnitMainType::Wild:
                    EXPECT_NE(dynamic_cast<const MonsterAI*>(ai), nullptr) << index;
                    break;
                default:
                    break;
            }
        }
        // Every seat but the wandering player's: the opponent's seat of a local room is a robot's.
        EXPECT_EQ(robots, 9);
        EXPECT_GT(soldiers, 0u);
        EXPECT_EQ(GameAICommon::GetSoldierAIList(WarRoleOwn::RedTeam).size() +
                      GameAICommon::GetSoldierAIList(WarRoleOwn::BlueTeam).size(),
                  soldiers);
        EXPECT_EQ(thinks.wrongFrames, 0);
        world.End();
        EXPECT_EQ(GameAICommon::Instance(), nullptr);
        EXPECT_FALSE(static_cast<bool>(WarRole::Parts().MakeAI));
    }
    TreviqSystem::SetTreeOverrides(nullptr);
}

}  // namespace
}  // namespace naval
