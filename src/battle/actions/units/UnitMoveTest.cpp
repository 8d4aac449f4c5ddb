// The unit's step, its battle state and its movement.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/buffs/testing/BuffTestTable.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirror.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::FakeUnitAI;
using testing::FakeUnitRole;
using testing::UnitWorld;

// Gives each test a fresh world. The walls live in a singleton that outlasts the test, so TearDown
// removes them; otherwise the island of the Move2 test would stand in later ones.
class UnitMoveTest : public ::testing::Test {
  protected:
    void TearDown() override { TRoleMirrorMgr::GetInstance().SetWalls(std::nullopt); }
    std::string Action(const FakeUnitRole& r) const {
        // The placeholder for a missing action makes a failed comparison readable instead of
        // dereferencing null.
        const auto* a = r.unit->GetActionStatus()->ActiveAction();
        return a ? a->id.str() : "<none>";
    }

    // Declared before the world, so it is constructed first and destroyed last and covers the
    // world's whole life.
    testing::LogCapture log;
    UnitWorld world{11};
};

TEST_F(UnitMoveTest, AUnitLeavesBattleExactly150StepsAfterTheLastHit) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    testing::BuffTestTable buffs;
    // The two probes record the battle triggers: entering is expected to log "32" and leaving
    // "64".
    buffs.AddTriggerProbe(32);
    buffs.AddTriggerProbe(64);
    buffs.Install();
    buffs.AddProbes(*r.unit);
    auto* fired = testing::BuffScriptLog::On(*r.object);
    int enters = 0, outs = 0;
    r.unit->EnterBattle.Add([&] { ++enters; });
    r.unit->OutBattle.Add([&] { ++outs; });
    world.Step();
    r.unit->SetBattleState();  // a hit between steps n - 1 and n
    // No step has run since the hit, so the event and the buff trigger must fire inside
    // SetBattleState itself.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(fired->received, std::vector<std::string>{"32"});
    world.Steps(100);
    r.unit->SetBattleState();  // another hit 100 steps later: only the peace time restarts
    EXPECT_EQ(enters, 1);
    // These 149 steps count from the second hit. Had it not restarted the peace time, the unit
    // would have left battle after 50 of them.
    world.Steps(149);
    EXPECT_EQ(r.unit->State(), UnitState::Battle);
    world.Step();
    EXPECT_EQ(r.unit->State(), UnitState::Normal);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(fired->received, (std::vector<std::string>{"32", "64"}));
    EXPECT_GE(r.unit->PeaceTime(), Global::OutBattleTime);  // set back at the next step
    world.Step();
    EXPECT_EQ(r.unit->PeaceTime(), FInt::Zero);
}

TEST_F(UnitMoveTest, TheAIThinksOnItsSlotOnceInTenSteps) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    auto& quiet = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    FakeUnitAI ai;
    // The target is just a recognisable pointer. It shows that the list is copied to the unit
    // whose AI ticked, while the other unit's list stays empty.
    ai.targets = {quiet.unit.get()};
    r.ai = &ai;
    r.unit->m_pUnitAIIndex = 3;
    world.Steps(30);
    EXPECT_EQ(ai.ticks, (std::vector<uint32_t>{3, 13, 23}));
    EXPECT_EQ(r.unit->FireTargetList, std::vector<Unit*>{quiet.unit.get()});
    EXPECT_TRUE(quiet.unit->FireTargetList.empty());
    r.unit->m_pUnitAIIndex = -1;
    // Twenty steps include two more turns of slot 3, so an unchanged count proves that -1 disables
    // the AI.
    world.Steps(20);
    EXPECT_EQ(ai.ticks.size(), 3u);
}

TEST_F(UnitMoveTest, ADeadUnitRunsOnlyItsActionMachineUntilTheShowEnds) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    FakeUnitAI ai;
    r.ai = &ai;
    // Slot 0 would come up several times in 40 steps, so an empty tick list is due to the death
    // and not to the slot.
    r.unit->m_pUnitAIIndex = 0;
    r.unit->SetDead(true);
    r.unit->state = UnitState::Dead;
    // The body is moved away from the origin so that a copied pose would show up in Position.
    r.unit->Bounding->SetPosition({FInt(5), FInt(5)});
    world.Steps(40);
    EXPECT_TRUE(ai.ticks.empty());
    EXPECT_EQ(r.unit->Position, Vector2d::zero());  // not synchronised
    // 200's death: the idle action ends into H1000, whose OnDead event at key 100 ends the show.
    EXPECT_EQ(Action(r), "H1000");
    world.Steps(60);
    EXPECT_TRUE(r.unit->DeadEnd());
    const uint64_t h = world.Hash();
    world.Steps(5);
    EXPECT_EQ(world.Hash() != h, true);  // the step count moves on
    // The action stays as it was, since a unit whose show has ended leaves FixedUpdate at its
    // first line.
    EXPECT_EQ(Action(r), "H1000");
}

TEST_F(UnitMoveTest, ForcedTargetsArePrunedEveryStep) {
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    auto& a = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    auto& b = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    auto& c = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    // One entry for each reason to prune: null, immune to harm and dead. The valid target comes
    // first and must survive the erasures behind it.
    r.unit->ForceTargetList = {a.unit.get(), nullptr, b.unit.get(), c.unit.get()};
    b.unit->SetImmuneHurt(true);
    c.unit->dead = true;
    world.Step();
    EXPECT_EQ(r.unit->ForceTargetList, std::vector<Unit*>{a.unit.get()});
}

TEST_F(UnitMoveTest, AStunnedOrHeldUnitIgnoresTheJoystick) {
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    int moves = 0;
    r.unit->MoveEvent.Add([&] { ++moves; });
    // Each pass sets exactly one of the three blocks, so every flag has to be enough on its own.
    for (int kind = 0; kind < 3; ++kind) {
        r.unit->Dizzy = kind == 0;
        r.unit->CanMove = kind != 1;
        r.unit->joyCanMove = kind != 2;
        r.unit->InputMove({FInt(1), FInt(0)}, true);
        EXPECT_EQ(Action(r), "N0000");
        r.unit->Move2({FInt(1), FInt(0)}, FInt(3));
        r.unit->SetOrientation(FInt(45));
        // An accepted order of 45 would give 90 - 45 = 45, so any other value means the order was
        // refused.
        EXPECT_NE(r.unit->Orientation, FInt(45));
    }
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(r.unit->Bounding->Position(), Vector2d::zero());
}

TEST_F(UnitMoveTest, JoystickInputPlaysMoveAndIdleAndMovesOnlyAHeroWithAMirror) {
    auto& hero = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    // The hero receives this mirror only after the first input, which separates the change of
    // action from the movement.
    TRoleMirror mirror(nullptr);
    int moves = 0;
    hero.unit->MoveEvent.Add([&] { ++moves; });
    // Without a mirror: the action changes, the velocity does not.
    hero.unit->InputMove({FInt(0), FInt(1)}, true);
    EXPECT_EQ(Action(hero), "N0010");
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(hero.unit->Bounding->Position(), Vector2d::zero());
    hero.mirror = &mirror;
    hero.unit->InputMove({FInt(0), FInt(1)}, true);
    const FInt speed =
        hero.attrib->GetAttribValue(AttribType::Current, AttributeTarget::MoveSpeed, ValueType::Final) /
        FInt(75);
    // At speed zero the velocity check below would pass even if the hero had not moved.
    ASSERT_GT(speed, FInt::Zero);
    EXPECT_EQ(hero.unit->Bounding->Velocity(), Vector2d(FInt::Zero, speed));  // open sea: no walls
    EXPECT_NEAR(hero.unit->Bounding->Angle().ToDouble(), 0.0, 0.01);
    EXPECT_EQ(hero.unit->Position, hero.unit->Bounding->Position());
    // No step has run yet, so the movement must have happened within InputMove.
    EXPECT_GT(hero.unit->Position.y, FInt::Zero);
    // A released stick returns to idle; a zero force moves nothing.
    const Vector2d at = hero.unit->Bounding->Position();
    hero.unit->InputMove(Vector2d::zero(), false);
    EXPECT_EQ(Action(hero), "N0000");
    EXPECT_EQ(hero.unit->Bounding->Position(), at);
    // A soldier's joystick changes its action only.
    auto& soldier = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    // With a mirror in place, the role type is the one thing left that can keep the soldier still.
    soldier.mirror = &mirror;
    soldier.unit->InputMove({FInt(1), FInt(0)}, true);
    EXPECT_EQ(Action(soldier), "N0010");
    EXPECT_EQ(soldier.unit->Bounding->Position(), Vector2d::zero());
}

TEST_F(UnitMoveTest, TheMoveActionIsNotStartedOverAHigherLevel) {
    auto& hero = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    // Level 40 outranks both move and idle, so neither pushing nor releasing the stick may replace
    // this action.
    hero.unit->PlayAction("K0001");  // level 40
    hero.unit->InputMove({FInt(1), FInt(0)}, true);
    EXPECT_EQ(Action(hero), "K0001");
    hero.unit->InputMove(Vector2d::zero(), false);
    EXPECT_EQ(Action(hero), "K0001");
}

TEST_F(UnitMoveTest, Move2StopsAtAWallWithinAThirdOfAUnitAndOtherwiseDrifts) {
    // The island is a rectangle from x 1 to 3 and y -5 to 5. The unit starts at x 0.8, so the near
    // side is 0.2 away, inside the ray's reach of 0.3.
    auto walls = MapWalls::Parse("RaycastMap2D\tisland\t1,-5 3,-5 3,5 1,5\n", "test");
    ASSERT_TRUE(walls.has_value());
    TRoleMirrorMgr::GetInstance().SetWalls(std::move(walls));
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(4) / FInt(5), FInt(0)});
    r.unit->Position = Vector2d(FInt(7), FInt(7));  // a marker: a blocked move leaves it
    r.unit->Move2({FInt(1), FInt(0)}, FInt(5));
    EXPECT_EQ(r.unit->Bounding->Velocity(), Vector2d::zero());
    EXPECT_EQ(r.unit->Position, Vector2d(FInt(7), FInt(7)));
    // Away from the wall: the rigid body's own velocity, always 0.5, whatever the speed.
    r.unit->Move2({FInt(-3), FInt(0)}, FInt(5));
    EXPECT_EQ(r.unit->Bounding->VelocityBase(), Vector2d(-FInt::Half, FInt::Zero));
    EXPECT_EQ(r.unit->Position, r.unit->Bounding->Position());
}

TEST_F(UnitMoveTest, TheKnockUpCurve) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    r.unit->onFloat = true;
    r.unit->curFloatV = FInt(30);
    double sum = 0;
    double maxHeight = 0;
    int n = 0;
    // The cap of 200 steps ends the loop if the unit never lands, and the check after it then
    // fails.
    while (r.unit->onFloat && n < 200) {
        world.Step();
        ++n;
        sum += n;
        if (r.unit->onFloat) {
            // After n steps the speed has lost (1 + 2 + ... + n) * 10 / 30. For n = 3 the sum is
            // 6, the loss 2 and the speed 28. The landing step is left out because it resets the
            // speed to zero.
            EXPECT_NEAR(r.unit->curFloatV.get().ToDouble(), 30.0 - 10.0 * sum / 30.0, 1e-3) << n;
        }
        maxHeight = std::max(maxHeight, r.unit->Bounding->OffsetY().ToDouble());
        EXPECT_LE(r.unit->Bounding->OffsetY(), Global::MaxFloatHeight);
    }
    EXPECT_FALSE(r.unit->onFloat);
    EXPECT_EQ(r.unit->curFloatV, FInt::Zero);
    EXPECT_EQ(r.unit->floatTime, FInt::Zero);
    EXPECT_EQ(r.unit->Bounding->OffsetY(), FInt::Zero);
    // These lower bounds reject a curve that would satisfy the landing checks by coming down at
    // once.
    EXPECT_GT(maxHeight, 1.0);
    EXPECT_GT(n, 10);
}

// A heading order is a body angle; Orientation, counter-clockwise from +x, agrees with the body at
// once, not only from the next step on (a cast in between reads it).
TEST_F(UnitMoveTest, SetOrientationTurnsTheBodyAndOrientationAgreesAtOnce) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    r.unit->SetOrientation(FInt(30));
    EXPECT_EQ(r.unit->Orientation, FInt(60));
    EXPECT_EQ(r.unit->Bounding->Angle(), FInt(30));
    // The step derives Orientation again from the body's pose, so an unchanged 60 shows that both
    // ways of setting it agree.
    world.Step();
    EXPECT_EQ(r.unit->Orientation, FInt(60));
    r.unit->SetOrientation(Vector2d(FInt(1), FInt(0)));  // faces +x: body angle 90
    EXPECT_NEAR(r.unit->Orientation.ToDouble(), 0.0, 0.01);
}

TEST_F(UnitMoveTest, TheViewSideMovesOnlyThePrediction) {
    auto& hero = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    TRoleMirror mirror(nullptr);
    hero.mirror = &mirror;
    // The hash is taken before lastOffset is set, so the final comparison also proves that the
    // prediction fields are not part of the hashed state.
    const uint64_t before = world.Hash();
    hero.unit->lastOffset = Vector2d(FInt(1), FInt(0));
    hero.unit->Move_Show({FInt(0), FInt(1)});
    EXPECT_GT(hero.unit->prePosition.y, FInt::Zero);
    EXPECT_EQ(hero.unit->Bounding->Position(), Vector2d::zero());
    hero.unit->SetOrientation_Show(Vector2d(FInt(1), FInt(0)));
    hero.unit->Update(Global::detalTime);
    EXPECT_EQ(world.Hash(), before);
}

// Runs the same script in two new worlds and compares the hash after each step, so a difference
// shows even if the runs meet again later.
TEST(UnitMoveDeterminismTest, TwoRunsGiveTheSameHashes) {
    testing::LogCapture log;
    const auto run = [] {
        std::vector<uint64_t> hashes;
        UnitWorld w(5);
        TRoleMirror mirror(nullptr);
        auto& hero = w.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(1), FInt(2)});
        hero.mirror = &mirror;
        auto& soldier = w.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(-3), FInt(2)});
        for (int i = 0; i < 90; ++i) {
            // The direction changes with a period of 7 and the stick is held for 15 of every 20
            // steps. The other 5 still pass a direction, which takes Move through its branch
            // without input.
            hero.unit->InputMove({FInt(1), FInt(i % 7)}, i % 20 < 15);
            if (i == 30) soldier.unit->SetBattleState();
            // The knock-up starts while the soldier is in battle, so its peace time and its float
            // motion run side by side in the hashes.
            if (i == 40) {
                soldier.unit->onFloat = true;
                soldier.unit->curFloatV = FInt(12);
            }
            w.Step();
            hashes.push_back(w.Hash());
        }
        return hashes;
    };
    const auto a = run();
    const auto b = run();
    EXPECT_EQ(a, b);
    // Guards against a hash that ignores the world, since constant values would also make the two
    // runs equal.
    EXPECT_NE(a.front(), a.back());
}

}  // namespace
}  // namespace naval
