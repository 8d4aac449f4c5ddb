/*
 * Checks how collider components turn into physics bodies: body type, fixture shapes, sensor flag,
 * materials, joints and the link to the world. A test usually starts a world with InitWorld, adds
 * an object through Add, configures the collider and then calls Body(), which yields the physics
 * body to inspect. Settings made before that call shape the new body, while later ones show which
 * changes still reach a live body. The flag given to InitWorld decides whether a later radius
 * change is passed on to the fixture.
 */
#include "battle/space/FSCollider2D.h"

#include <gtest/gtest.h>

#include "battle/space/FSBoxCollider2D.h"
#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSMaterial.h"
#include "battle/space/FSPolygonCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/FSWeldJoint2D.h"
#include "battle/space/SpaceTestSupport.h"
#include "math/testing/Printers.h"
#include "platform/physics/Body.h"
#include "platform/physics/WeldJoint.h"

namespace naval {
namespace {

class FSCollider2DTest : public testing::SpaceTest {
  protected:
    // Leaves the body unmade, so a test can still set size, points or rigid body before its first
    // Body() call. The scale is set before the components are added.
    template <class C>
    C* Add(const std::string& name, Vector3 scale = Vector3::one()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<FSTransform2D>();
        return go->AddComponent<C>();
    }
};

TEST_F(FSCollider2DTest, BodyTypeComesFromTheRigidBody) {
    InitWorld(true);
    struct Case {
        const char* name;
        bool rigid, kinematic, gravity;
        FInt mass;
        physics::BodyType type;
    };
    // The static case has no rigid body, so its gravity and mass columns go unused. The massless
    // case asks for mass 0 to show the replacement value.
    const Case cases[] = {
        {"static", false, false, true, FInt(2), physics::BodyType::Static},
        {"kinematic", true, true, true, FInt(2), physics::BodyType::Kinematic},
        {"dynamic", true, false, false, FInt(2), physics::BodyType::Dynamic},
        {"massless", true, false, true, FInt(0), physics::BodyType::Dynamic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* col = Add<FSCircleCollider2D>(c.name);
        FSRigidBody2D* rb = nullptr;
        if (c.rigid) {
            rb = col->gameObject()->AddComponent<FSRigidBody2D>();
            rb->SetIsKinematic(c.kinematic);
            rb->SetUseGravity(c.gravity);
            rb->SetMass(c.mass);
            rb->SetDrag(FInt(3));
            col->SetFsRigidBody(rb);
        }
        // The rigid body is fully configured by now, so the expectations below show its stored
        // values being carried into the new body.
        physics::Body* b = col->Body();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Type(), c.type);
        EXPECT_EQ(b->CollidesWith(), physics::Body::AllCategories);
        if (rb != nullptr) {
            EXPECT_EQ(b->IgnoreGravity(), !c.gravity && !c.kinematic);
            // A mass of 0 comes back as 1 once the body exists, while 2 comes back as 2.
            EXPECT_EQ(rb->mass(), c.mass > FInt::Zero ? c.mass : FInt::One);
            // Angular drag is never set here, so this is the default. FInt counts in units of
            // 1/2^32, and 214748368 / 2^32 is just above 0.05.
            EXPECT_EQ(b->AngularDrag(), FInt::FromRaw(214748368));
            EXPECT_EQ(b->LinearDrag(), FInt(3));
            // With the body made, the settings are the body's, as each getter's.
            const FSRigidBody2D::Settings set = rb->settings();
            EXPECT_EQ(set.mass, rb->mass());
            EXPECT_EQ(set.useGravity, rb->useGravity());
            EXPECT_EQ(set.isKinematic, rb->isKinematic());
            EXPECT_EQ(set.drag, rb->drag());
            EXPECT_EQ(set.angularDrag, rb->angularDrag());
        }
    }
}

TEST_F(FSCollider2DTest, BoxIsScaledAndReadsBackItsSize) {
    InitWorld(true);
    auto* box = Add<FSBoxCollider2D>("box", {3.0f, 1.0f, 3.0f});
    box->SetSize({FInt(2), FInt(1)});
    physics::Body* b = box->Body();
    ASSERT_EQ(b->FixtureCount(), 1u);
    FInt hx, hy;
    // The largest absolute coordinates are the box's half extents.
    for (const Vector2d& v : b->GetFixture(0)->GetShape().Vertices()) {
        hx = FSMath::Max(hx, FInt::Abs(v.x));
        hy = FSMath::Max(hy, FInt::Abs(v.y));
    }
    // Width 2 times x scale 3, halved, gives 3. Height 1 gives 1.5 only with the z scale of 3, as
    // the y scale of 1 would give 0.5, so the 2D y axis follows the object's z scale.
    EXPECT_EQ(hx, FInt(3));
    EXPECT_EQ(hy, FInt::FromDecimal("1.5"));
    // The size reads back without the scale, both as first set and when changed after the body
    // exists.
    EXPECT_EQ(box->size(), Vector2d(FInt(2), FInt(1)));
    box->SetSize({FInt(4), FInt(4)});
    EXPECT_EQ(box->size(), Vector2d(FInt(4), FInt(4)));
}

TEST_F(FSCollider2DTest, CircleRadiusIsNotScaledAndLiveOnlyWithTheSwitchOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        InitWorld(on);
        auto* circle = Add<FSCircleCollider2D>("circle", {2.0f, 2.0f, 2.0f});
        circle->SetRadius(FInt(1));
        physics::Body* b = circle->Body();
        EXPECT_EQ(b->GetFixture(0)->GetShape().Radius(), FInt(1));
        circle->SetRadius(FInt(3));
        EXPECT_EQ(circle->radius(), FInt(3));
        // The collider reports the new radius either way, but the existing fixture follows only
        // with the switch on. Otherwise it keeps the 1 it was made with, which the object's scale
        // of 2 did not change either.
        EXPECT_EQ(b->GetFixture(0)->GetShape().Radius(), on ? FInt(3) : FInt(1));
    }
}

TEST_F(FSCollider2DTest, PolygonsSplitIntoConvexFixturesAndEmptyOnesHaveNone) {
    InitWorld(true);
    auto* concave = Add<FSPolygonCollider2D>("concave");
    // An L of six corners.
    concave->SetPoints({{FInt(0), FInt(0)},
                        {FInt(4), FInt(0)},
                        {FInt(4), FInt(1)},
                        {FInt(1), FInt(1)},
                        {FInt(1), FInt(4)},
                        {FInt(0), FInt(4)}});
    // A concave outline needs at least two convex pieces. The exact number is left open so that
    // the test does not depend on how the decomposer cuts.
    EXPECT_GE(concave->Body()->FixtureCount(), 2u);
    concave->SetPoints({});
    EXPECT_EQ(concave->points().size(), 6u) << "fixed once the body exists";
    auto* empty = Add<FSPolygonCollider2D>("empty");
    // Without points the collider still gets a body, just one with no fixtures.
    EXPECT_EQ(empty->Body()->FixtureCount(), 0u);
}

TEST_F(FSCollider2DTest, TriggersAreSensorsAndMaterialsReachTheFixtures) {
    InitWorld(true);
    auto* circle = Add<FSCircleCollider2D>("zone");
    auto* mat = circle->gameObject()->AddComponent<FSMaterial>();
    // Set before Body() is called, so the value is there when the fixtures are made.
    mat->friction = FInt(1);
    circle->SetIsTrigger(true);
    physics::Body* b = circle->Body();
    EXPECT_TRUE(b->IsSensor());
    EXPECT_EQ(b->GetFixture(0)->Friction(), FInt(1));
    // Unlike a polygon's points, the trigger flag still reaches a body that already exists.
    circle->SetIsTrigger(false);
    EXPECT_FALSE(b->IsSensor());
    EXPECT_FALSE(circle->isTrigger());
}

TEST_F(FSCollider2DTest, BodyOfAnInactiveObjectIsReportedAndNeedsAWorld) {
    auto* loose = Add<FSCircleCollider2D>("loose");
    EXPECT_EQ(loose->Body(), nullptr) << "no world yet";
    InitWorld(true);
    auto* hidden = Add<FSCircleCollider2D>("hidden");
    hidden->gameObject()->SetActive(false);
    // Being inactive is logged as an error but does not stop the body from being made.
    EXPECT_NE(hidden->Body(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "Couldn't not CheckPhysics when it's disable."));
}

TEST_F(FSCollider2DTest, WeldJointJoinsTheBodiesAtTheEndOfTheFrame) {
    InitWorld(true);
    auto* a = Add<FSCircleCollider2D>("a");
    auto* b = Add<FSCircleCollider2D>("b");
    a->SetCenter({FInt(1), FInt(0)});
    a->Body();
    b->Body();
    auto* weld = a->gameObject()->AddComponent<FSWeldJoint2D>();
    // The fields can be filled in after AddComponent because the joint is made only at the end of
    // the frame, which the Tick below runs.
    weld->BodyA = a;
    weld->BodyB = b;
    weld->CollideConnected = true;
    EXPECT_EQ(weld->joint, nullptr);
    engine->Tick(0.02f);
    ASSERT_NE(weld->joint, nullptr);
    // The collider's centre offset of (1, 0) shows up negated in the joint's anchor on that body.
    EXPECT_EQ(weld->joint->LocalAnchorA(), Vector2d(FInt(-1), FInt(0)));
    EXPECT_TRUE(weld->joint->CollideConnected());
}

TEST_F(FSCollider2DTest, ManagerGoingAwayDetachesItsColliders) {
    InitWorld(true);
    auto* circle = Add<FSCircleCollider2D>("c");
    ASSERT_NE(circle->Body(), nullptr);
    VantrelManager::Release();
    EXPECT_FALSE(circle->IsBodyInitialized());
    // The same collider gets a body again after Init alone, with no new component and no second
    // InitWorld.
    VantrelManager::Init(0);
    EXPECT_NE(circle->Body(), nullptr);
}

}  // namespace
}  // namespace naval
