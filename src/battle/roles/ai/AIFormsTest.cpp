// The forms of the agent and the battle's AI start-up: which role gets which
// form and tree, heroes reporting their attackers to their buildings, soldiers
// spreading out, monsters' alert, leash and return home, and the towers' tips.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/ai/AIForms.h"
#include "battle/roles/ai/MonsterAI.h"
#include "battle/roles/ai/PlayerAI.h"
#include "battle/roles/ai/SoldierAI.h"
#include "battle/roles/ai/TowerAI.h"
#include "battle/roles/ai/TreviqSystem.h"
#include "battle/roles/ai/testing/AIWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::AIWorld;
using Own = WarRoleOwn;

// A tree that only runs.
class Waiting final : public bt::Node {
  public:
    // It never finishes, so an agent can load and tick it by name without the tree giving any
    // orders.
    bt::Status Tick(bt::Agent&) override { return bt::Status::Running; }
    void Abort(bt::Agent&) override {}
};

Vector2d At(FInt x, FInt y = FInt::Zero) {
    return {x, y};
}

BuffCheckInfo HitBy(Unit* attacker) {
    BuffCheckInfo info;
    info.Attacker = attacker;
    return info;
}

// Walks one table of roles through creation and checks the class of the agent, its tree, whether
// that tree loaded and whether the agent thinks.
TEST(AIFormsTest, EachKindOfRoleGetsItsFormAndTreeAndOnlyRobotHeroesThink) {
    testing::LogCapture log;
    // Player 16 and a robot against nobody.
    RoomInformation room;
    TeaMemberInfo self;
    // One real player and an empty second list. The test relies on the room adding at least one
    // robot, and stops at the assertion below if it finds none.
    self.PlayerId = 16;
    room.SetData(16, 5000, 2, {self}, {});
    LockStepTools::SetPlayerInfo(&room);
    int32_t robotId = -1;
    for (const uint32_t id : room.AllPlayerId())
        if (room.IsRobot(static_cast<int32_t>(id))) robotId = static_cast<int32_t>(id);
    ASSERT_NE(robotId, -1);
    {
        // The inner block ends the world before the player info is cleared, and while the room is
        // still alive.
        AIWorld w;
        // Registered before any role is created, because the agents look their trees up by name.
        for (const char* tree : {"PlayerBT2", "SoldierBT2", "MonsterBT"})
            w.Register(tree, [] { return std::make_unique<Waiting>(); });
        const struct {
            const char* name;
            int32_t unit;
            WarRoleType type;
            int32_t player;
            const char* tree;
            bool thinks;
        } cases[] = {
            {"human hero", 1001, WarRoleType::Hero, 16, "PlayerBT2", false},
            {"robot hero", 1002, WarRoleType::Hero, robotId, "PlayerBT2", true},
            {"lane soldier", 200, WarRoleType::Soldier, -1, "SoldierBT2", true},
            {"tower", 100, WarRoleType::Soldier, -1, "", true},
            {"base", 99, WarRoleType::Soldier, -1, "", true},
            {"fountain", 1, WarRoleType::Soldier, -1, "", true},
            {"wild monster", 300, WarRoleType::Monster, -1, "MonsterBT", true},
        };
        for (const auto& c : cases) {
            WarRole* r = w.Create(c.unit, Own::RedTeam, c.type, At(0, 3), c.player, c.player == 16);
            ASSERT_NE(r, nullptr) << c.name;
            UnitAI* ai = AIWorld::AI(r);
            ASSERT_NE(ai, nullptr) << c.name;
            // The role type alone does not decide: lane soldier, tower, base and fountain are all
            // created as WarRoleType::Soldier. Unit 200 is therefore singled out, and what is left
            // over must be a TowerAI.
            const bool right = c.type == WarRoleType::Hero      ? dynamic_cast<PlayerAI*>(ai) != nullptr
                               : c.unit == 200                  ? dynamic_cast<SoldierAI*>(ai) != nullptr
                               : c.type == WarRoleType::Monster ? dynamic_cast<MonsterAI*>(ai) != nullptr
                                                                : dynamic_cast<TowerAI*>(ai) != nullptr;
            EXPECT_TRUE(right) << c.name;
            EXPECT_EQ(ai->behaviorTree, c.tree) << c.name;
            // Buildings name no tree, so for them a false load result is the expected one, and
            // they still think.
            EXPECT_EQ(ai->btloadResult, std::string(c.tree) != "") << c.name;
            EXPECT_EQ(ai->AiEnabled, c.thinks) << c.name;
            EXPECT_EQ(ai->m_pWarRole, r) << c.name;
            // IsAI is compared for heroes only, where it must be false for player 16 and true for
            // the robot.
            if (c.type == WarRoleType::Hero) {
                EXPECT_EQ(r->IsAI, c.thinks) << c.name;
            }
        }
        for (const char* tree : {"PlayerBT2", "SoldierBT2", "MonsterBT"})
            EXPECT_FALSE(log.Has(LogType::Error, std::string("Behavior tree data load failed! ") + tree));
    }
    LockStepTools::ClearPlayerInfo();
}

TEST(AIFormsTest, TheStartUpOwnsTheWorkspaceFollowsTheStepsAndTakesTheFormsOutAtTheEnd) {
    testing::LogCapture log;
    int registrations = 0;
    // Set before the world exists, since its start-up runs the registration. Only GameBT is
    // offered, so the role trees that LoadBT would build early are skipped by its Has check.
    TreviqSystem::SetTrees([&](bt::Workspace& ws) {
        ++registrations;
        ws.Register("GameBT", [] { return std::make_unique<Waiting>(); });
    });
    {
        AIWorld w;
        EXPECT_EQ(GameAICommon::Instance(), w.common);
        EXPECT_TRUE(log.Has(LogType::Log, "GameAICommon Awake!"));
        EXPECT_EQ(registrations, 1);
        EXPECT_TRUE(w.common->btloadResult);
        // Awake reaches this through AIForms::Install.
        EXPECT_TRUE(static_cast<bool>(WarRole::Parts().MakeAI));
        // The waits count lockstep steps.
        Global::SetCombatTime(41);
        // The value travels from the combat time through the frame counter hook into the
        // workspace.
        EXPECT_EQ(w.common->Workspace().Frame(), 41);
        // A second start-up in the same battle changes nothing.
        GameObject* other = GameObject::Create("Second");
        auto* second = other->AddComponent<GameAICommon>();
        EXPECT_EQ(GameAICommon::Instance(), w.common);
        // Awake returned early for the second component, so it never became the instance. Its
        // destruction must then leave the hooks and the instance of the first alone, which
        // OnDestroy ensures by comparing instance_ with this.
        Object::DestroyImmediate(second);
        EXPECT_EQ(GameAICommon::Instance(), w.common);
    }
    // The function holds a reference to a local counter, and the world made further down has to
    // start without trees.
    TreviqSystem::SetTrees(nullptr);
    EXPECT_EQ(GameAICommon::Instance(), nullptr);
    EXPECT_FALSE(static_cast<bool>(WarRole::Parts().MakeAI));
    // By now the frame counter hook is gone, so this only puts the shared clock back for whatever
    // runs next.
    Global::SetCombatTime(0);
    // Without trees the scene agent says so and the battle goes on.
    AIWorld w;
    EXPECT_FALSE(w.common->btloadResult);
    EXPECT_TRUE(log.Has(LogType::Error, "Behavior tree data load failed! GameBT"));
}

// Sends hits from a soldier, from nobody and from enemy heroes, then reads the target set of each
// building.
TEST(AIFormsTest, AHeroHurtByAnEnemyHeroTellsEveryBuildingOfItsSideOnce) {
    AIWorld w;
    WarRole* hero = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(0));
    WarRole* attacker = w.Create(1002, Own::BlueTeam, WarRoleType::Hero, At(3));
    WarRole* soldier = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(4));
    WarRole* near = w.Create(100, Own::RedTeam, WarRoleType::Soldier, At(5));
    // Placed 500 units out to show that distance plays no part in the report.
    WarRole* farAway = w.Create(102, Own::RedTeam, WarRoleType::Soldier, At(500));
    WarRole* enemyTower = w.Create(100, Own::BlueTeam, WarRoleType::Soldier, At(-5));
    auto* ai = AIWorld::AI<PlayerAI>(hero);
    BuffCheckInfo bySoldier = HitBy(soldier->GetUnit());
    ai->OnHurt(&bySoldier);
    BuffCheckInfo nobody = HitBy(nullptr);
    ai->OnHurt(&nobody);
    // Neither a soldier's hit nor one without an attacker may leave an entry. Checking before the
    // hero's hit keeps the cases apart.
    EXPECT_TRUE(near->GetUnit()->TowerTargetSet.empty());
    BuffCheckInfo byHero = HitBy(attacker->GetUnit());
    ai->OnHurt(&byHero);
    // The same attacker a second time must not add a second entry.
    ai->OnHurt(&byHero);
    const std::vector<Unit*> once{attacker->GetUnit()};
    EXPECT_EQ(near->GetUnit()->TowerTargetSet, once);
    EXPECT_EQ(farAway->GetUnit()->TowerTargetSet, once);
    EXPECT_TRUE(enemyTower->GetUnit()->TowerTargetSet.empty());
    // Through the unit's hurt callback as in battle.
    WarRole* second = w.Create(1003, Own::BlueTeam, WarRoleType::Hero, At(6));
    BuffCheckInfo bySecond = HitBy(second->GetUnit());
    // This goes through the callback instead of calling the agent directly, so it also proves that
    // the agent is hooked to its unit. The new attacker is appended behind the first.
    hero->GetUnit()->OnHurtFunc(&bySecond);
    EXPECT_EQ(near->GetUnit()->TowerTargetSet, (std::vector<Unit*>{attacker->GetUnit(), second->GetUnit()}));
}

// Two soldiers on one spot have no direction between them, so the role index has to break the tie.
// The lane runs along x here, and stepping aside shows up as velocity in y.
TEST(AIFormsTest, SoldiersOnOnePointPartAcrossTheLaneByRoleIndexAndIgnoreNeighboursAlongIt) {
    AIWorld w;
    WarRole* low = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(10, 10));
    WarRole* high = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(10, 10));
    WarRole* enemy = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(10, 10));
    // The signs expected below depend on this order: the lower index goes to +y, the higher to -y.
    ASSERT_LT(low->GetRoleIndex(), high->GetRoleIndex());
    // The list keeps the order of creation, and the enemy on the same spot is counted under its
    // own camp.
    EXPECT_EQ(GameAICommon::GetSoldierAIList(Own::RedTeam),
              (std::vector<SoldierAI*>{AIWorld::AI<SoldierAI>(low), AIWorld::AI<SoldierAI>(high)}));
    EXPECT_EQ(GameAICommon::GetSoldierAIList(Own::BlueTeam).size(), 1u);
    AIWorld::AI<SoldierAI>(low)->AimTarget();
    AIWorld::AI<SoldierAI>(high)->AimTarget();
    // The aim's stop order comes after the step aside: the unit's own move stays in the body.
    EXPECT_GT(low->GetUnit()->Bounding->VelocityBase().y, FInt::Zero);
    EXPECT_LT(high->GetUnit()->Bounding->VelocityBase().y, FInt::Zero);
    EXPECT_EQ(low->GetUnit()->Bounding->VelocityBase().x, FInt::Zero);
    // A step aside fixes the rotation, in contrast to the soldier further down whose nudges
    // cancel.
    EXPECT_TRUE(low->GetUnit()->Bounding->FixedRotation);

    // Neighbours displaced along x only, one of a lower and one of a higher index: their nudges
    // across the lane cancel, x is dropped, so no move and the rotation stays free.
    WarRole* left = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(29, 10));
    WarRole* alone = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(30, 10));
    WarRole* beside = w.Create(200, Own::BlueTeam, WarRoleType::Soldier, At(31, 10));
    ASSERT_NE(left, nullptr);
    AIWorld::AI<SoldierAI>(alone)->Dispersed();
    EXPECT_EQ(alone->GetUnit()->Bounding->VelocityBase(), Vector2d::zero());
    EXPECT_FALSE(alone->GetUnit()->Bounding->FixedRotation);
    // With the higher one beyond the separation distance only the lower one's nudge is left (-y).
    AIWorld::Place(beside, At(30, FInt(10) + FInt(2)));
    AIWorld::AI<SoldierAI>(alone)->Dispersed();
    EXPECT_LT(alone->GetUnit()->Bounding->VelocityBase().y, FInt::Zero);

    // A released soldier leaves its camp's list, and the battle's hash sees the lists.
    const auto listHash = [&] {
        // The hash takes in the size of each camp's list and the role index of each soldier in it.
        // Releasing one red soldier turns a size of 2 into 1 and drops an index, so the value has
        // to change.
        StateHasher h;
        w.common->Hash(h);
        return h.Value();
    };
    const uint64_t before = listHash();
    // This is the regular release through the registry. The destruction further down covers the
    // other way out, where the agent must still leave the list.
    w.world.Registry().DelWarRole(high);
    EXPECT_EQ(GameAICommon::GetSoldierAIList(Own::RedTeam),
              std::vector<SoldierAI*>{AIWorld::AI<SoldierAI>(low)});
    EXPECT_NE(listHash(), before);
    // A role whose object goes without a release does not leave its agent behind in the list.
    Object::DestroyImmediate(low);
    EXPECT_TRUE(GameAICommon::GetSoldierAIList(Own::RedTeam).empty());
    (void)enemy;
}

// Each bystander differs from the alerted mate in one respect: busy has a target, distant is out
// of range, dead is not alive and redSoldier is on another side.
TEST(AIFormsTest, AnIdleMonsterHitFightsBackAndAlertsIdleTargetlessPackMatesInAssistRange) {
    AIWorld w;
    WarRole* hit = w.Create(300, Own::Neutral, WarRoleType::Monster, At(0));
    WarRole* mate = w.Create(301, Own::Neutral, WarRoleType::Monster, At(9));
    WarRole* busy = w.Create(300, Own::Neutral, WarRoleType::Monster, At(3));
    WarRole* distant = w.Create(300, Own::Neutral, WarRoleType::Monster, At(10));
    WarRole* dead = w.Create(300, Own::Neutral, WarRoleType::Monster, At(2));
    WarRole* attacker = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(-3));
    WarRole* other = w.Create(1002, Own::RedTeam, WarRoleType::Hero, At(-4));
    WarRole* redSoldier = w.Create(200, Own::RedTeam, WarRoleType::Soldier, At(1));
    auto* ai = AIWorld::AI<MonsterAI>(hit);
    // At 75 range units to a world unit, 700 / 75 gives 9.33. The mate at 9 is inside and distant
    // at 10 is outside.
    ai->SetAssistRange(FInt(700));  // 9.33 world units
    // Forcing a target already puts this monster into Fight, which the loop below confirms before
    // anyone is hit.
    AIWorld::AI(busy)->SetForceTarget(other->GetUnit());
    dead->GetUnit()->state = UnitState::Dead;
    for (WarRole* r : {hit, mate, busy, distant, dead})
        EXPECT_EQ(AIWorld::AI<MonsterAI>(r)->MonsterStatus,
                  r == busy ? EMonsterStatus::Fight : EMonsterStatus::Idle);

    BuffCheckInfo info = HitBy(attacker->GetUnit());
    hit->GetUnit()->OnHurtFunc(&info);
    EXPECT_EQ(ai->curAimTarget, attacker->GetUnit());
    EXPECT_EQ(ai->AimTargetList, std::vector<Unit*>{attacker->GetUnit()});
    EXPECT_EQ(ai->MonsterStatus, EMonsterStatus::Fight);
    EXPECT_EQ(AIWorld::AI(mate)->curAimTarget, attacker->GetUnit());
    EXPECT_EQ(AIWorld::AI<MonsterAI>(mate)->MonsterStatus, EMonsterStatus::Fight);
    // It stands only 3 units away, so range is not what spares it: a monster with a target keeps
    // it.
    EXPECT_EQ(AIWorld::AI(busy)->curAimTarget, other->GetUnit());
    EXPECT_FALSE(AIWorld::AI(distant)->HasTarget());
    EXPECT_FALSE(AIWorld::AI(dead)->HasTarget());
    // The soldier is the closest of the bystanders, yet being near does not make it a pack mate.
    EXPECT_FALSE(AIWorld::AI(redSoldier)->HasTarget());

    // A fighting monster ignores further hits; a hit without an attacker gives nobody to fight.
    BuffCheckInfo second = HitBy(other->GetUnit());
    ai->OnHurt(&second);
    EXPECT_EQ(ai->curAimTarget, attacker->GetUnit());
    BuffCheckInfo none = HitBy(nullptr);
    // The distant monster is used because it is still idle, so its own state cannot be the reason
    // for ignoring the hit.
    AIWorld::AI<MonsterAI>(distant)->OnHurt(&none);
    EXPECT_EQ(AIWorld::AI<MonsterAI>(distant)->MonsterStatus, EMonsterStatus::Idle);
    EXPECT_TRUE(AIWorld::AI(distant)->AimTargetList.empty());
}

// Follows one monster through the whole round: aiming, reaching the end of its leash, returning
// and settling down at home.
TEST(AIFormsTest, AMonsterIsLeashedToItsHomeAndBecomesIdleOnceWithinTwoUnitsOfIt) {
    AIWorld w;
    WarRole* monster = w.Create(300, Own::Neutral, WarRoleType::Monster, At(20, 20));
    WarRole* target = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(100, 100));
    auto* ai = AIWorld::AI<MonsterAI>(monster);
    // Home is the point of creation, and the distances below are measured from it.
    EXPECT_EQ(ai->CreatePoint, At(20, 20));
    ai->SetChaseRange(FInt(1500));  // 20 world units
    ai->SetForceTarget(target->GetUnit());
    // Cleared first, so that the check after AimTarget shows that the call itself opened the
    // weapons.
    monster->GetUnit()->WeaponOpenOnWild = false;
    ai->AimTarget();
    EXPECT_TRUE(monster->GetUnit()->WeaponOpenOnWild);
    // The target's distance does not matter, the monster's from home does.
    EXPECT_TRUE(ai->IsTargetInChaseRange());
    // 39 - 20 = 19 is within the leash of 20. The null argument shows that no target is needed for
    // the answer.
    AIWorld::Place(monster, At(39, 20));
    EXPECT_TRUE(ai->IsTargetInChaseRange(nullptr));
    // 40 - 20 = 20 is exactly the leash and already counts as outside.
    AIWorld::Place(monster, At(40, 20));
    EXPECT_FALSE(ai->IsTargetInChaseRange());

    // Going home drops the target and the aim list and closes the weapons again, so the monster
    // does not fight on the way.
    ai->ReturnBase();
    EXPECT_FALSE(ai->HasTarget());
    EXPECT_TRUE(ai->AimTargetList.empty());
    EXPECT_FALSE(monster->GetUnit()->WeaponOpenOnWild);
    EXPECT_EQ(ai->MonsterStatus, EMonsterStatus::Return);
    // A returning monster ignores hits.
    BuffCheckInfo info = HitBy(target->GetUnit());
    ai->OnHurt(&info);
    EXPECT_EQ(ai->MonsterStatus, EMonsterStatus::Return);

    AIWorld::Place(monster, At(22, 20));
    ai->CheckReturnStatus();
    EXPECT_EQ(ai->MonsterStatus, EMonsterStatus::Return);  // exactly 2.0 is not home yet
    // Built from a decimal string so that the offset is a fixed-point value without passing
    // through a float. At 1.99 the monster is just inside the limit of two.
    AIWorld::Place(monster, At(FInt(20) + FInt::FromDecimal("1.99"), FInt(20)));
    ai->CheckReturnStatus();
    EXPECT_EQ(ai->MonsterStatus, EMonsterStatus::Idle);
    // Arriving has to stop the movement as well as change the status.
    EXPECT_FALSE(monster->GetPlayerControlObj()->startMove());
}

// Walks the local player towards the tower and away again, recording each tip the hook receives.
TEST(AIFormsTest, TheLocalPlayerNearingAnEnemyTowerSeesWarningEnterAttackedAndOutAgain) {
    AIWorld w;
    WarRole* player = w.Create(1001, Own::RedTeam, WarRoleType::Hero, At(100), 16, true);
    WarRole* tower = w.Create(100, Own::BlueTeam, WarRoleType::Soldier, At(0));
    // It has the same range and stands beside the enemy tower, so any tip for an own building
    // would show up in the recorded list.
    WarRole* ownTower = w.Create(100, Own::RedTeam, WarRoleType::Soldier, At(0, 1));
    ASSERT_EQ(WarAPI::GetProtagonist(), player);
    AIWorld::SetRange(tower, FInt(10));
    AIWorld::SetRange(ownTower, FInt(10));
    std::vector<std::pair<int32_t, BuildingTipType>> tips;
    // The hook stores the building's role index with the tip, which lets the final comparison tell
    // the two towers apart.
    TowerAI::SetBuildingTipHook([&](WarRole& b, BuildingTipType t, FInt range) {
        EXPECT_EQ(range, FInt(10));
        tips.emplace_back(b.GetRoleIndex(), t);
    });
    auto* ai = AIWorld::AI<TowerAI>(tower);
    ASSERT_NE(ai, nullptr);
    const FInt band = ai->extendRange;  // 400 range units
    // Each call runs ten steps, so it starts on step 0 again and the alert runs at the new
    // position.
    const auto at = [&](FInt x) {
        AIWorld::Place(player, At(x));
        w.world.Step();  // the sight step (step 0) runs the alert
        for (int i = 1; i < 10; ++i) w.world.Step();
    };
    // One unit beyond the outer edge, 10 + band, where no tip is due yet. The next position lies
    // just inside that edge and brings the warning.
    at(FInt(10) + band + FInt::One);
    at(FInt(10) + band - FInt::EN2);
    // This position and the next together give a single Enter, as standing within range does not
    // repeat the tip.
    at(FInt(10));
    at(FInt(9));
    // The player stays at 9 for the next call, so only being the tower's last fire target can turn
    // Enter into Attacked.
    tower->GetUnit()->LastFireTarget = player->GetUnit();
    at(FInt(9));
    at(FInt(50));
    const int32_t t = tower->GetRoleIndex();
    // Six positions yield four tips, because a tip is reported when its kind changes and not at
    // every alert.
    EXPECT_EQ(tips, (std::vector<std::pair<int32_t, BuildingTipType>>{{t, BuildingTipType::Warning},
                                                                      {t, BuildingTipType::Enter},
                                                                      {t, BuildingTipType::Attacked},
                                                                      {t, BuildingTipType::Out}}));
    // The tip is view state: what the local player sees leaves the battle's hash alone.
    StateHasher a;
    tower->Hash(a);
    // The last tip was Out, so this really changes the field between the two hashes.
    ai->buildingTipType = BuildingTipType::Warning;
    StateHasher b;
    tower->Hash(b);
    EXPECT_EQ(a.Value(), b.Value());
    // A dead player gets no tips.
    tips.clear();
    // At 9 and still the tower's last fire target, a living player would be due a tip. Death is
    // what keeps the list empty.
    player->GetUnit()->dead = true;
    at(FInt(9));
    EXPECT_TRUE(tips.empty());
    // The hook refers to locals of this test and has to go before they do.
    TowerAI::SetBuildingTipHook(nullptr);
}

}  // namespace
}  // namespace naval
