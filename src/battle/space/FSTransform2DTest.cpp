#include "battle/space/FSTransform2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSRigidBody2D.h"
#include "battle/space/SpaceTestSupport.h"
#include "math/FSQuaternion.h"
#include "math/testing/Printers.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"

namespace naval {
namespace {

class FSTransform2DTest : public testing::SpaceTest {
  protected:
    // An object whose collider has a body centred at `center` off its position.
    GameObject* Make(bool useEngine, Vector2d center = {}) {
        InitWorld(useEngine);
        GameObject* go = GameObject::Create("ship");
        t = go->AddComponent<FSTransform2D>();
        c = go->AddComponent<FSCircleCollider2D>();
        rb = go->AddComponent<FSRigidBody2D>();
        rb->SetUseGravity(false);
        c->SetFsRigidBody(rb);
        c->SetCenter(center);
        Physics2DWorldManager::instance->AddBody(c);
        t->Initialize();
        return go;
    }
    physics::Body* body() const { return c->CurrentBody(); }

    FSTransform2D* t = nullptr;
    FSCircleCollider2D* c = nullptr;
    FSRigidBody2D* rb = nullptr;
};

TEST_F(FSTransform2DTest, SwitchOffKeepsTheStoredPoseAndNeverTouchesTheBody) {
    Make(false);
    body()->SetPosition({FInt(9), FInt(9)});
    t->SetPosition({FInt(2), FInt(3)});
    t->SetRotation(FInt(45));
    EXPECT_EQ(t->position(), Vector2d(FInt(2), FInt(3)));
    EXPECT_EQ(t->rotation(), FInt(45));
    EXPECT_EQ(body()->Position(), Vector2d(FInt(9), FInt(9)));
    EXPECT_EQ(body()->Rotation(), FInt::Zero);
}

// A pose given in fixed point before the object starts is the pose its body starts from, though
// no float holds it and the engine transform stands elsewhere; with either engine switch.
TEST_F(FSTransform2DTest, APoseGivenBeforeInitialisationIsKeptExactly) {
    const Vector2d exact(FInt::FromRaw((int64_t{12} << 32) + 1), FInt::FromRaw((int64_t{-7} << 32) - 3));
    const FInt heading = FInt::FromRaw((int64_t{33} << 32) + 5);
    for (const bool useEngine : {false, true}) {
        InitWorld(useEngine);
        GameObject* go = GameObject::Create("ship");
        go->transform()->SetPosition({exact.x.ToFloat(), 0.0f, exact.y.ToFloat()});
        go->transform()->SetRotation(Quaternion::Euler(0.0f, 80.0f, 0.0f));
        t = go->AddComponent<FSTransform2D>();
        c = go->AddComponent<FSCircleCollider2D>();
        Physics2DWorldManager::instance->AddBody(c);
        t->SetPosition(exact);
        t->SetRotation(heading);
        t->Initialize();
        EXPECT_EQ(t->StoredPosition(), exact) << useEngine;
        EXPECT_EQ(t->StoredRotation(), heading) << useEngine;
        EXPECT_EQ(body()->Position(), exact) << useEngine;
        EXPECT_EQ(body()->Rotation(), heading * FInt::Deg2Rad) << useEngine;
        EXPECT_NE(FInt::FromFloat(exact.x.ToFloat()), exact.x);  // no float would have kept it
    }
}

// The heading taken from the engine transform is the fixed-point heading of its quaternion's
// parts, never the float library's atan2/asin result, which for many headings rounds to another
// fixed-point value (and may round differently on another machine).
TEST_F(FSTransform2DTest, TheEnginesHeadingIsReadInFixedPoint) {
    InitWorld(false);
    int floatDiffers = 0;
    for (float degrees = -179.0f; degrees < 180.0f; degrees += 7.3f) {
        GameObject* go = GameObject::Create("ship");
        const Quaternion q = Quaternion::Euler(0.0f, degrees, 0.0f);
        go->transform()->SetRotation(q);
        auto* pose = go->AddComponent<FSTransform2D>();
        pose->TakePoseFromEngine();
        const FSQuaternion fixed(FInt::FromFloat(q.x), FInt::FromFloat(q.y), FInt::FromFloat(q.z),
                                 FInt::FromFloat(q.w));
        EXPECT_EQ(pose->StoredRotation(), fixed.GetAulerAngle()) << degrees;
        // Within rounding of the float heading, the same turn either way round.
        const double d = std::remainder(pose->StoredRotation().ToDouble() - degrees, 360.0);
        EXPECT_NEAR(d, 0.0, 1e-3) << degrees;
        if (FInt::FromFloat(go->transform()->rotation().eulerAngles().y) != pose->StoredRotation()) ++floatDiffers;
    }
    EXPECT_GT(floatDiffers, 0);
}

TEST_F(FSTransform2DTest, SwitchOnPlacesTheBodyAtPositionPlusScaledCentre) {
    Make(true, {FInt(1), FInt(-2)});
    t->SetPosition({FInt(4), FInt(4)});
    EXPECT_EQ(body()->Position(), Vector2d(FInt(5), FInt(2)));
    EXPECT_EQ(t->position(), Vector2d(FInt(4), FInt(4)));
    t->SetRotation(FInt(90));
    EXPECT_EQ(body()->Rotation(), FInt(90) * FInt::Deg2Rad);
    EXPECT_NEAR(t->rotation().ToDouble(), 90.0, 1e-6);
    // The body is authoritative: its pose is what the transform reads.
    body()->SetPosition({FInt(1), FInt(1)});
    EXPECT_EQ(t->position(), Vector2d(FInt(0), FInt(3)));
}

TEST_F(FSTransform2DTest, WithoutABodyInitialisationLogsAddTrackingAndNeverPlacesItLater) {
    InitWorld(true);
    GameObject* go = GameObject::Create("late");
    go->transform()->SetPosition({3.0f, 0.0f, 4.0f});
    auto* tr = go->AddComponent<FSTransform2D>();
    auto* col = go->AddComponent<FSCircleCollider2D>();
    tr->Initialize();
    EXPECT_TRUE(log.Has(LogType::Log, "Add Tracking"));
    EXPECT_EQ(tr->position(), Vector2d(FInt(3), FInt(4)));
    // The body made now starts at the stored pose, and is then read live.
    ASSERT_NE(col->Body(), nullptr);
    EXPECT_EQ(col->CurrentBody()->Position(), Vector2d(FInt(3), FInt(4)));
    tr->SetPosition({FInt(6), FInt(0)});
    EXPECT_EQ(col->CurrentBody()->Position(), Vector2d(FInt(6), FInt(0)));
}

TEST_F(FSTransform2DTest, RigidBodyPassesDynamicsToTheBodyAndOnlyStoresWithout) {
    GameObject* go = Make(true);
    rb->SetDrag(FInt(2));
    rb->SetMass(FInt(3));
    rb->SetVelocity({FInt(1), FInt(0)});
    EXPECT_EQ(body()->LinearDrag(), FInt(2));
    EXPECT_EQ(body()->Mass(), FInt(3));
    EXPECT_EQ(rb->velocity(), Vector2d(FInt(1), FInt(0)));
    rb->AddForce({FInt(100), FInt(0)}, 2);
    EXPECT_EQ(body()->Force(), Vector2d::zeroVector);
    EXPECT_EQ(body()->LinearVelocity(), Vector2d(FInt(1), FInt(0)));
    rb->AddForce({FInt(3), FInt(0)}, 1);
    EXPECT_NEAR(body()->LinearVelocity().x.ToDouble(), 2.0, 1e-8) << "an impulse of 3 on mass 3";

    GameObject* bare = GameObject::Create("bare");
    auto* lone = bare->AddComponent<FSRigidBody2D>();
    lone->SetVelocity({FInt(5), FInt(5)});
    lone->SetMass(FInt(4));
    EXPECT_EQ(lone->velocity(), Vector2d::zeroVector);
    EXPECT_EQ(lone->mass(), FInt(4));
    EXPECT_EQ(lone->rotation(), FInt::Zero);
    (void)go;
}

// The rigid body and the transform keep what their looks for the object's first live collider
// found; as colliders are added and destroyed, each ask must still give the first live one.
TEST_F(FSTransform2DTest, TheFirstLiveColliderIsFollowedAsCollidersComeAndGo) {
    GameObject* go = Make(true, {FInt(1), FInt(0)});
    std::vector<FSCircleCollider2D*> colliders{c};
    auto add = [&](int x) {
        auto* more = go->AddComponent<FSCircleCollider2D>();
        more->SetCenter({FInt(x), FInt(0)});
        colliders.push_back(more);
    };
    auto destroy = [&](size_t i) {
        Object::DestroyImmediate(colliders[i]);
        colliders[i] = nullptr;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int firstCenter;  // x of the first live collider's centre; 0: none
    };
    const Step steps[] = {
        {"as made", [] {}, 1},
        {"a second added", [&] { add(2); }, 1},
        {"the first destroyed", [&] { destroy(0); }, 2},
        {"a third added", [&] { add(3); }, 2},
        {"the second destroyed", [&] { destroy(1); }, 3},
        {"the third destroyed", [&] { destroy(2); }, 0},
        {"a fourth added", [&] { add(4); }, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Twice: the first ask may look, the second is answered from what it kept.
        for (int ask = 0; ask < 2; ++ask) {
            const FSCollider2D* first = rb->fsCollider();
            ASSERT_EQ(first != nullptr, step.firstCenter != 0);
            if (first != nullptr) {
                EXPECT_EQ(first->ScaledCenter(), Vector2d(FInt(step.firstCenter), FInt(0)));
            }
            EXPECT_EQ(t->scaledCenter(), Vector2d(FInt(step.firstCenter), FInt(0)));
        }
    }
}

TEST_F(FSTransform2DTest, FollowModesPlaceTheEngineTransform) {
    GameObject* go = Make(true);
    FSTransform2D::SetWaterPlaneHeight([] { return 2.0f; });
    t->offsetY = FInt::Half;
    t->SetPosition({FInt(3), FInt(4)});
    engine->Tick(0.1f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 2.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 3.0f);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 4.0f);

    rb->interpolation = FSRigidBody2D::InterpolateMode::Interpolate;
    for (int i = 0; i < 60; ++i) engine->Tick(0.1f);
    EXPECT_NEAR(go->transform()->position().y, 0.0f, 1e-3f);
    FSTransform2D::SetWaterPlaneHeight({});
}

// Frames nobody sees leave the engine transform where it was; the first one seen again shows
// the pose of that moment, in every follow mode.
TEST_F(FSTransform2DTest, UnseenFramesLeaveTheEngineTransformAndTheNextSeenOneCatchesUp) {
    GameObject* go = Make(true);
    for (const auto mode : {FSRigidBody2D::InterpolateMode::None, FSRigidBody2D::InterpolateMode::Interpolate}) {
        rb->interpolation = mode;
        t->SetPosition({FInt(1), FInt(1)});
        for (int i = 0; i < 60; ++i) engine->Tick(0.1f);
        const Vector3 shown = go->transform()->position();
        engine->SetFramesSeen(false);
        t->SetPosition({FInt(7), FInt(-2)});
        for (int i = 0; i < 3; ++i) engine->Tick(0.1f);
        EXPECT_EQ(go->transform()->position(), shown) << static_cast<int>(mode);
        engine->SetFramesSeen(true);
        for (int i = 0; i < 60; ++i) engine->Tick(0.1f);
        EXPECT_NEAR(go->transform()->position().x, 7.0f, 1e-3f) << static_cast<int>(mode);
        EXPECT_NEAR(go->transform()->position().z, -2.0f, 1e-3f) << static_cast<int>(mode);
    }
}

TEST_F(FSTransform2DTest, RotationImmediatelyShowsTheStoredRotationOnTheNextFrame) {
    GameObject* go = Make(true);
    t->SetRotation(FInt(90));
    engine->Tick(0.02f);
    EXPECT_GT(Quaternion::Angle(go->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 1.0f)
        << "smoothed toward the target";
    t->RotationImmediately();
    engine->Tick(0.02f);
    EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

}  // namespace
}  // namespace naval
