/*
 * Checks bodies through real components in a test world: headings, stepping, path following,
 * trigger bookkeeping, and taking a body out and putting it back. InitWorld chooses whether the
 * physics engine switch is on, and tests whose result must not depend on it loop over both
 * settings. Paths, controls and heroes are fakes that the test fills in, so expected positions can
 * be worked out by hand.
 */
#include "battle/space/BodyBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/space/BattleStep.h"
#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/SpaceTestSupport.h"
#include "math/testing/Printers.h"
#include "platform/physics/Body.h"

namespace naval {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each helper creates a new named object, so events can be compared as readable text, in order.
class BodyBehaviourTest : public testing::SpaceTest {
  protected:
    BodyBehaviour* Unit(const std::string& name, Vector2d at) {
        auto* b = GameObject::Create(name)->AddComponent<BodyBehaviour>();
        b->Initialize(at, PhysicsLayer::WarRoleHero, 1, true);
        return b;
    }
    BodyBehaviour* Area(const std::string& name, Vector2d at, FInt radius) {
        auto* b = GameObject::Create(name)->AddComponent<BodyBehaviour>();
        // The callbacks are attached before the area is set up, so no enter can be missed.
        b->SetTriggerEvent([this, name](GameObject* o) { events.push_back(name + " enter " + o->name()); },
                           [this, name](GameObject* o) { events.push_back(name + " leave " + o->name()); });
        b->InitializeTrigger(nullptr, at, FSQuaternion::identity, PhysicsLayer::DropBox, radius);
        return b;
    }
    // Null while the body is disabled, because the collider has then dropped it.
    static physics::Body* BodyOf(BodyBehaviour* b) { return b->fsCollider2D()->CurrentBody(); }

    std::vector<std::string> events;
};

TEST_F(BodyBehaviourTest, HeadingRuleTurnsToTheDirectionInDegreesFromPlusY) {
    InitWorld(false);
    BodyBehaviour* u = Unit("u", {});
    struct Case {
        Vector2d dir;
        double angle;
    };
    const Case cases[] = {{{FInt(0), FInt(1)}, 0.0},
                          {{FInt(1), FInt(0)}, 90.0},
                          {{FInt(0), FInt(-1)}, 180.0},
                          {{FInt(-1), FInt(0)}, -90.0}};
    // Four quarter turns cover each axis. The last one is -90 and not 270, because the heading is
    // 90 minus an arc tangent of 180.
    for (const Case& c : cases) {
        u->SetRotation(c.dir);
        EXPECT_NEAR(u->Angle().ToDouble(), c.angle, 0.01) << c.angle;
    }
    // Within a hundredth of a degree nothing turns.
    u->SetAngle(FInt(90) + FInt::EN2);
    // The heading differs from 90 by exactly EN2, and the rule turns only above that, so it stays.
    u->SetRotation({FInt(1), FInt(0)});
    EXPECT_EQ(u->Angle(), FInt(90) + FInt::EN2);
    u->SetAngle(FInt(90) + FInt::EN1);
    u->SetRotation({FInt(1), FInt(0)});
    // Equality is exact here: the arc tangent of (1, 0) is zero, which leaves plain 90.
    EXPECT_EQ(u->Angle(), FInt(90));
    // A plain difference: 270 and -90 are different headings.
    u->SetAngle(FInt(270));
    // The target is -90, which is 360 away from 270 in plain numbers, so the body turns although
    // both headings point the same way.
    u->SetRotation({FInt(-1), FInt(0)});
    EXPECT_NEAR(u->Angle().ToDouble(), -90.0, 0.01);
    u->SetRotation({FInt(1), FInt(0)});
    // Rotation reads the heading back as (sin, cos).
    EXPECT_NEAR(u->Rotation().x.ToDouble(), 1.0, 1e-6);
    EXPECT_NEAR(u->Rotation().y.ToDouble(), 0.0, 1e-6);
}

TEST_F(BodyBehaviourTest, EveryVelocityWriteMovesOneStep) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        InitWorld(on);
        BodyBehaviour* u = Unit("u", {FInt(1), FInt(2)});
        // One step is v / 30, about (0.1, -0.2), so the body goes from (1, 2) to roughly (1.1,
        // 1.8) and then (1.2, 1.6).
        const Vector2d v{FInt(3), FInt(-6)};
        u->SetVelocity(v);
        EXPECT_EQ(u->Velocity(), v);
        // Built with the same fixed-point expression as the step itself, so exact equality holds
        // although 1/30 has no exact value.
        const Vector2d once = Vector2d(FInt(1), FInt(2)) + v * BattleStep::detalTime;
        EXPECT_EQ(u->Position(), once);
        // Writing an unchanged velocity still moves the body: the write is the step, not a setting
        // applied later.
        u->SetVelocity(v);
        EXPECT_EQ(u->Position(), once + v * BattleStep::detalTime);
        EXPECT_EQ(u->VelocityBase(), Vector2d::zeroVector) << "the rigid body's velocity is not touched";
        EXPECT_FLOAT_EQ(u->gameObject()->transform()->position().x, u->Position().x.ToFloat());
    }
}

// The physics components a body keeps are looked at where they sat, and looked up again on their
// object once that no longer holds: a component before them gone, the kept one destroyed, a new
// one in its place.
TEST_F(BodyBehaviourTest, KeptPhysicsComponentsFollowTheirObject) {
    struct Marker final : Component {};
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        InitWorld(on);
        GameObject* go = GameObject::Create("u");
        // Added before the body so that its removal shifts the position of the components behind
        // it.
        Marker* first = go->AddComponent<Marker>();
        auto* b = go->AddComponent<BodyBehaviour>();
        b->Initialize({FInt(1), FInt(2)}, PhysicsLayer::WarRoleHero, 1, true);
        FSTransform2D* t = b->fsTransform2D();
        ASSERT_NE(t, nullptr);
        // The second look goes through the kept component and must give the same one.
        EXPECT_EQ(b->fsTransform2D(), t);
        Object::DestroyImmediate(first);
        EXPECT_EQ(b->fsTransform2D(), t) << "found where it moved";
        EXPECT_EQ(b->Position(), Vector2d(FInt(1), FInt(2)));
        Object::DestroyImmediate(t);
        EXPECT_EQ(b->fsTransform2D(), nullptr);
        // With the pose gone the body answers zero and does not follow a destroyed component.
        EXPECT_EQ(b->Position(), Vector2d::zeroVector);
        // A transform added later must be found too, so a failed look-up may not be remembered as
        // final.
        auto* again = go->AddComponent<FSTransform2D>();
        EXPECT_EQ(b->fsTransform2D(), again);
        EXPECT_EQ(b->fsTransform2D(), again);
        FSCollider2D* c = b->fsCollider2D();
        ASSERT_NE(c, nullptr);
        // The collider is kept separately from the transform, so its loss is checked on its own.
        Object::DestroyImmediate(c);
        EXPECT_EQ(b->fsCollider2D(), nullptr);
    }
}

TEST_F(BodyBehaviourTest, UnitSetUpBuildsARadiusZeroSensorInItsGroup) {
    InitWorld(true);
    auto* b = GameObject::Create("hero")->AddComponent<BodyBehaviour>();
    b->Initialize({FInt(4), FInt(5)}, PhysicsLayer::WarRoleOther, 2, false);
    physics::Body* body = BodyOf(b);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsSensor());
    // The set-up passes true to the factory directly, so the physics body is a sensor while the
    // field keeps its default.
    EXPECT_FALSE(b->IsTrigger);
    EXPECT_EQ(body->GetFixture(0)->GetShape().Radius(), FInt::Zero);
    EXPECT_EQ(body->Layer(), PhysicsLayer::WarRoleOther);
    EXPECT_EQ(body->CollisionGroup(), 2);
    // Dynamic, because units get a rigid body; a trigger area has none.
    EXPECT_EQ(body->Type(), physics::BodyType::Dynamic);
    EXPECT_TRUE(body->IgnoreGravity());
    EXPECT_EQ(body->LinearDrag(), FInt(3));
    EXPECT_EQ(body->AngularDrag(), FInt(100));
    EXPECT_EQ(body->Position(), Vector2d(FInt(4), FInt(5)));

    // The factory refuses this second set-up and adds no component, but Layer was written before
    // the factory was asked.
    b->Initialize({}, PhysicsLayer::WarRoleHero, 1, false);
    EXPECT_TRUE(log.Has(LogType::Error, "hero Countn't reduplicated component."));
    EXPECT_EQ(b->gameObject()->GetComponents<FSTransform2D>().size(), 1u);
    EXPECT_EQ(b->Layer, PhysicsLayer::WarRoleHero) << "what the set-up wrote before stays";
}

TEST_F(BodyBehaviourTest, MoveStepsAlongThePathAndArrivesWhereTheStepEnds) {
    InitWorld(false);
    std::vector<std::string> calls;
    testing::FakePath path;
    path.calls = &calls;
    // The first point lies two units ahead and the last at y = 10, both straight along +y, so x
    // and the heading stay at zero.
    path.points = {{FInt(0), FInt(2)}, {FInt(0), FInt(10)}};
    testing::FakeControl control;
    control.calls = &calls;
    control.path = &path;
    control.moveSpeed = FInt(30);  // one unit a step
    BodyBehaviour* u = Unit("u", {});

    // Two calls that must do nothing: the first stops because the control is not moving, the
    // second because it has no path.
    control.moving = false;
    u->SetPlayerControl(&control);
    u->Move();
    control.moving = true;
    control.path = nullptr;
    u->Move();
    EXPECT_EQ(u->Position(), Vector2d::zeroVector);
    EXPECT_EQ(u->Velocity(), Vector2d::zeroVector);
    control.path = &path;

    u->Move();  // to (0, 1): exactly 1 from the point, which counts as reached
    EXPECT_EQ(u->Velocity(), Vector2d(FInt(0), FInt(30)));
    EXPECT_THAT(calls, ElementsAre("AddAlreadyGo"));
    EXPECT_NEAR(u->Angle().ToDouble(), 0.0, 0.01);
    // Eight more steps go from y = 1 to y = 9. Only the last one comes within reach of (0, 10), so
    // the point is counted off and the arrival reported in that same call.
    for (int i = 0; i < 8; ++i) u->Move();
    EXPECT_THAT(calls, ElementsAre("AddAlreadyGo", "AddAlreadyGo", "OnTargetReached"));
    EXPECT_TRUE(control.reached);
    // The arrival has cleared the start flag, so a further Move would return at once.
    EXPECT_FALSE(control.moving);
    EXPECT_NEAR(u->Position().y.ToDouble(), 9.0, 1e-6);
}

// A step's end is taken as the new position without reading it back: the pose, kept here or in
// the body around an off-centre collider, must give back exactly what it was given.
TEST_F(BodyBehaviourTest, AStepEndsExactlyWhereThePoseSaysAndThePoseReadsInOneLook) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        InitWorld(on);
        testing::FakePath path;
        // The raw values fill the low bits, so any rounding on the way into or out of the pose
        // would show.
        path.points = {{FInt::FromRaw(0x3'1234'5678LL), FInt(40)}};
        testing::FakeControl control;
        control.path = &path;
        control.moveSpeed = FInt::FromRaw(0x7'4C1F'0A3BLL);
        BodyBehaviour* u = Unit("u", {FInt::FromRaw(-0x2'8000'0001LL), FInt::FromRaw(0x1'0000'0003LL)});
        // The off-centre collider makes the world's body position differ from the pose, the case
        // in which the offset must cancel out exactly.
        u->fsCollider2D()->SetCenter({FInt::FromRaw(0x5EB8'51ECLL), FInt::FromRaw(-0x1'2147'AE14LL)});
        u->SetPlayerControl(&control);
        // Twenty steps cover about 4.9 units of a path some 39 units long, so the target is never
        // reached and every call makes a full step.
        for (int i = 0; i < 20; ++i) {
            const Vector2d before = u->Position();
            u->Move();
            // Repeats the formula of the step on the position read before it; a difference in the
            // last bit fails.
            EXPECT_EQ(u->Position(), before + u->Velocity() * BattleStep::detalTime) << i;
            Vector2d at;
            FInt degrees;
            // The combined read must agree with the two single ones.
            u->ReadPose(at, degrees);
            EXPECT_EQ(at, u->Position());
            EXPECT_EQ(degrees, u->Angle());
        }
    }
}

TEST_F(BodyBehaviourTest, EnterAndLeaveAreRaisedOncePerCrossing) {
    InitWorld(false);
    BodyBehaviour* box = Area("box", {}, FInt(2));
    GameObject* hero = GameObject::Create("hero");
    box->OnSyncedTriggerEnter(hero);
    // The repeated enter must neither add an entry nor raise the event again.
    box->OnSyncedTriggerEnter(hero);
    EXPECT_EQ(box->TriggerCount, 1);
    box->OnSyncedTriggerExit(hero);
    box->OnSyncedTriggerExit(hero);
    // An exit without an earlier enter is ignored, so the count cannot fall below zero.
    box->OnSyncedTriggerExit(GameObject::Create("stranger"));
    EXPECT_EQ(box->TriggerCount, 0);
    EXPECT_THAT(events, ElementsAre("box enter hero", "box leave hero"));
    // The messages of the physics layer reach the same bookkeeping.
    box->gameObject()->SendMessage("OnSyncedTriggerEnter", hero);
    // The hero is listed again because its exit removed the earlier entry, so this enter counts as
    // new.
    EXPECT_THAT(box->list(), ElementsAre(hero));
}

TEST_F(BodyBehaviourTest, ResetTriggerReannouncesWhatIsInside) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        events.clear();
        Physics2DWorldManager& m = InitWorld(on);
        BodyBehaviour* box = Area("box", {}, FInt(2));
        // A unit has radius zero, so at distance 1 it is well inside the area of radius 2.
        BodyBehaviour* hero = Unit("hero", {FInt(1), FInt(0)});
        testing::FakeHeroes heroes;
        heroes.Add(0, hero);
        TriggerManager::SetHeroRegistry(&heroes);
        // Both passes run in each round, so the expected events are the same whichever one
        // announces the hero.
        m.UpdateStep();
        TriggerManager::GetInstance()->Logic();
        EXPECT_THAT(events, ElementsAre("box enter hero"));
        // With the switch on this announces the hero immediately from the contacts. With it off it
        // only empties the list, and the next Logic call announces.
        box->ResetTrigger();
        TriggerManager::GetInstance()->Logic();
        m.UpdateStep();
        EXPECT_THAT(events, ElementsAre("box enter hero", "box enter hero")) << "no leave in between";
        // The fake registry lives only for this round, so the manager must let go of its pointer
        // before the round ends.
        TriggerManager::SetHeroRegistry(nullptr);
    }
}

TEST_F(BodyBehaviourTest, DisablingTakesTheBodyOutAndEnablingRestoresIt) {
    Physics2DWorldManager& m = InitWorld(true);
    auto* ball = GameObject::Create("ball")->AddComponent<BodyBehaviour>();
    // Set first, because InitializeBall passes this field on when it builds the collider.
    ball->IsTrigger = true;
    ball->InitializeBall({FInt(2), FInt(3)}, PhysicsLayer::Bullet, FInt::Half);
    // At the ball's own centre, so the two are in contact after one world step.
    BodyBehaviour* hero = Unit("hero", {FInt(2), FInt(3)});
    std::vector<std::string> left;
    // Only the leave side is attached; the empty enter callback is allowed.
    ball->SetTriggerEvent({}, [&left](GameObject* o) { left.push_back(o->name()); });
    m.UpdateStep();
    EXPECT_EQ(ball->TriggerCount, 1);
    const uint32_t oldId = BodyOf(ball)->Id();

    ball->SetEnabled(false);
    EXPECT_EQ(BodyOf(ball), nullptr);
    EXPECT_EQ(ball->TriggerCount, 0);
    // The hero's body is the one that remains.
    EXPECT_EQ(m.GetWorld()->BodyCount(), 1u);
    // The leave event needs the hero's entry, so this also shows that the list is cleared only
    // after the body has been taken out.
    EXPECT_THAT(left, ElementsAre("hero")) << "the world's end contact is still delivered";

    ball->SetEnabled(true);
    physics::Body* again = BodyOf(ball);
    ASSERT_NE(again, nullptr);
    // A higher id shows that enabling made a new body and did not revive the old one.
    EXPECT_GT(again->Id(), oldId);
    EXPECT_EQ(again->Position(), Vector2d(FInt(2), FInt(3)));
    // A new body would not know these values: radius, layer and sensor flag come from the fields
    // the component kept.
    EXPECT_EQ(again->GetFixture(0)->GetShape().Radius(), FInt::Half);
    EXPECT_EQ(again->Layer(), PhysicsLayer::Bullet);
    EXPECT_TRUE(again->IsSensor());
    (void)hero;
}

TEST_F(BodyBehaviourTest, CheckTriggerAnnouncesEveryContactOfTheBody) {
    Physics2DWorldManager& m = InitWorld(true);
    BodyBehaviour* box = Area("box", {}, FInt(2));
    Unit("a", {FInt(1), FInt(0)});
    Unit("b", {FInt(0), FInt(1)});
    // Too far away to form a contact with the area, so it must not be announced.
    Unit("far", {FInt(9), FInt(9)});
    m.UpdateStep();
    // The world step has already announced both units, so those events are dropped to leave only
    // what CheckTrigger raises.
    events.clear();
    box->CheckTrigger();
    EXPECT_THAT(events, ElementsAre("box enter a", "box enter b"));
    // Still two: CheckTrigger raises the event without touching the list, so announcing again does
    // not count anyone twice.
    EXPECT_EQ(box->TriggerCount, 2);

    auto* silent = GameObject::Create("silent")->AddComponent<BodyBehaviour>();
    silent->CheckTrigger();  // no collider: nothing
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace naval
