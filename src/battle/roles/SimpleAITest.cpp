/*
 * Checks SimpleAI on real roles in a small test world: the separation push and its sign, the
 * backing-away limit, the recompute timer, and what happens once a mate is dead or gone. CheckDir
 * is called directly where only the push matters, and FixedUpdateFunction where the resulting
 * velocity or the timing does. Since the list of boats is static, a ship takes part only after a
 * SimpleAI is made for it, and the fixture empties the list after each test.
 */
#include "battle/roles/SimpleAI.h"

#include <gtest/gtest.h>

#include "battle/actions/units/Unit.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class SimpleAITest : public ::testing::Test {
  protected:
    // Without this, handles from one test would still be in the static list when the next one
    // starts.
    ~SimpleAITest() override { SimpleAI::Clear(); }

    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value; the
    // tests assert on the returned pointer themselves.
    WarRole* Ship(WarRoleOwn own, Vector2d at) {
        WarRole* role = world.Create(1001, own, WarRoleType::Hero, at);
        EXPECT_NE(role, nullptr);
        if (role != nullptr) Place(role, at);
        return role;
    }
    // Both positions are set because SimpleAI reads both: the distance to the target uses the
    // unit's, the separation vector the body's.
    static void Place(WarRole* role, Vector2d at) {
        role->GetUnit()->Bounding->SetPosition(at);
        role->GetUnit()->Position = at;
    }
    static Vector2d Velocity(WarRole* role) { return role->GetUnit()->Bounding->VelocityBase(); }

    testing::LogCapture log;
    testing::RoleWorld world;
};

TEST_F(SimpleAITest, ShipsOfOneCampOnOnePointArePushedApartAlongYByRoleIndex) {
    WarRole* low = Ship(WarRoleOwn::RedTeam, {FInt(3), FInt(4)});
    WarRole* high = Ship(WarRoleOwn::RedTeam, {FInt(3), FInt(4)});
    WarRole* enemy = Ship(WarRoleOwn::BlueTeam, {FInt(3), FInt(4)});
    ASSERT_TRUE(low && high && enemy);
    // The expected signs below depend on this order, so the test stops here if it does not hold.
    ASSERT_LT(low->GetRoleIndex(), high->GetRoleIndex());
    SimpleAI a(*low), b(*high), c(*enemy);
    EXPECT_EQ(SimpleAI::allBoat().size(), 3u);
    EXPECT_EQ(a.ShootRange, low->MaxAttackRange());
    a.CheckDir();
    b.CheckDir();
    c.CheckDir();
    EXPECT_EQ(a.dispersedDir, Vector2d(FInt::Zero, FInt(100)));
    EXPECT_EQ(b.dispersedDir, Vector2d(FInt::Zero, FInt(-100)));
    // The other camp neither pushes nor is pushed; a dead mate does not push.
    EXPECT_EQ(c.dispersedDir, Vector2d::zero());
    // This covers two paths: for a, the dead mate is skipped in the loop, and for b, its own death
    // ends CheckDir right after the push is cleared.
    high->GetUnit()->state = UnitState::Dead;
    a.CheckDir();
    b.CheckDir();
    EXPECT_EQ(a.dispersedDir, Vector2d::zero());
    EXPECT_EQ(b.dispersedDir, Vector2d::zero());
}

// The push is this ship's position minus the mate's, so a kept y has the opposite sign of the
// offset: a mate 100 raw units above gives -100 raw, and one half a unit below gives +0.5.
TEST_F(SimpleAITest, SeparationKeepsOnlyYAndReplacesAFlatY) {
    struct Case {
        const char* name;
        Vector2d offset;  // of the mate from this ship
        Vector2d expected;
    };
    const Case cases[] = {
        {"x only: a whole push toward +y for the lower index",
         {FInt::One, FInt::Zero},
         {FInt::Zero, FInt(100)}},
        {"y of 99 raw units is flat", {FInt::Zero, FInt::FromRaw(-99)}, {FInt::Zero, FInt(100)}},
        {"y of 100 raw units is kept", {FInt::Zero, FInt::FromRaw(100)}, {FInt::Zero, FInt::FromRaw(-100)}},
        {"y half a unit below", {FInt::Half, -FInt::Half}, {FInt::Zero, FInt::Half}},
        {"1.5 away is out of reach", {FInt::Zero, FInt(3) / FInt(2)}, Vector2d::zero()},
    };
    const Vector2d at{FInt(10), FInt(10)};
    WarRole* self = Ship(WarRoleOwn::RedTeam, at);
    WarRole* mate = Ship(WarRoleOwn::RedTeam, at);
    ASSERT_TRUE(self && mate);
    // The second object is never called; making it puts the mate in the shared list, without which
    // no case would see a push.
    SimpleAI ai(*self), other(*mate);
    for (const Case& c : cases) {
        Place(mate, at + c.offset);
        ai.CheckDir();
        EXPECT_EQ(ai.dispersedDir, c.expected) << c.name;
    }
}

TEST_F(SimpleAITest, BacksAwayInsideThreeQuartersOfTheRangeElseOnlySeparates) {
    WarRole* ship = Ship(WarRoleOwn::RedTeam, {FInt(20), FInt(20)});
    WarRole* target = Ship(WarRoleOwn::BlueTeam, {FInt(20), FInt(28)});
    ASSERT_TRUE(ship && target);
    SimpleAI ai(*ship);
    // A fixed range sets the limit at 7.5, whatever range the ship's own data gives.
    ai.ShootRange = FInt(10);
    // No noted target yet: nothing moves.
    ai.FixedUpdateFunction();
    EXPECT_EQ(Velocity(ship), Vector2d::zero());
    // Setting and then clearing shows that only CurrentTarget is emptied; the steps below still
    // steer by NoteTarget.
    ai.SetTarget(target->GetUnit());
    ai.SetTarget(nullptr);
    EXPECT_TRUE(ai.CurrentTarget.IsNull());
    EXPECT_FALSE(ai.NoteTarget.IsNull());

    // 8 away, beyond 7.5: only the (empty) separation, so no move at all.
    ai.FixedUpdateFunction();
    EXPECT_EQ(Velocity(ship), Vector2d::zero());
    // Written by hand, since CheckDir never leaves an x. The timer is reset so that this step does
    // not recompute the push.
    ai.dispersedDir = {FInt::One, FInt::Zero};
    ai.CurrentUpdateTime = FInt::Zero;
    ai.FixedUpdateFunction();
    EXPECT_EQ(Velocity(ship), Vector2d(FInt::Half, FInt::Zero));

    // 7 away: straight away from the target, plus the separation.
    Place(target, {FInt(20), FInt(27)});
    ai.dispersedDir = Vector2d::zero();
    ai.CurrentUpdateTime = FInt::Zero;
    ai.FixedUpdateFunction();
    // The difference (0, -7) is normalised to (0, -1), so the ship moves along -y at the same
    // speed as in the step before.
    EXPECT_EQ(Velocity(ship), Vector2d(FInt::Zero, -FInt::Half));
}

TEST_F(SimpleAITest, SeparationIsRecomputedOnceTheCheckTimeHasPassed) {
    WarRole* ship = Ship(WarRoleOwn::RedTeam, {FInt(5), FInt(5)});
    WarRole* mate = Ship(WarRoleOwn::RedTeam, {FInt(5), FInt(5)});
    WarRole* target = Ship(WarRoleOwn::BlueTeam, {FInt(60), FInt(60)});
    ASSERT_TRUE(ship && mate && target);
    SimpleAI ai(*ship), other(*mate);
    // Needed although only the timer is tested: without a noted target FixedUpdateFunction returns
    // before it reaches the timer.
    ai.SetTarget(target->GetUnit());
    int steps = 0;
    // The cap of 20 turns a push that never comes into a failed count instead of an endless loop.
    while (ai.dispersedDir == Vector2d::zero() && steps < 20) {
        ai.FixedUpdateFunction();
        ++steps;
    }
    // Three steps of 1/30 s stay short of 0.1 s; the fifth step finds the time passed.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(ai.CurrentUpdateTime, FInt::Zero);
}

TEST_F(SimpleAITest, ARoleThatLeftTheBattleIsSkippedAndTeardownEmptiesTheList) {
    WarRole* ship = Ship(WarRoleOwn::RedTeam, {FInt(5), FInt(5)});
    WarRole* mate = Ship(WarRoleOwn::RedTeam, {FInt(5), FInt(5)});
    ASSERT_TRUE(ship && mate);
    SimpleAI ai(*ship), other(*mate);
    // The mate's handle stays in the list but no longer resolves to a unit, so CheckDir must pass
    // over it.
    world.Registry().DelWarRole(mate);
    world.engine->Tick(0.0f);
    ai.CheckDir();
    EXPECT_EQ(ai.dispersedDir, Vector2d::zero());
    SimpleAI::Clear();
    EXPECT_TRUE(SimpleAI::allBoat().empty());
}

}  // namespace
}  // namespace naval
