#pragma once

// Holds two bodies together: the two anchor points stay on each other and
// the relative angle stays as it was when the joint was made.

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval::physics {

class Body;

class WeldJoint {
public:
    Body* BodyA() const { return a_; }
    Body* BodyB() const { return b_; }
    // Anchors in each body's own coordinates.
    Vector2d LocalAnchorA() const { return localA_; }
    Vector2d LocalAnchorB() const { return localB_; }
    FInt ReferenceAngle() const { return referenceAngle_; }
    // Whether the joined bodies may still touch each other (default false).
    bool CollideConnected() const { return collideConnected_; }
    void SetCollideConnected(bool collide);

private:
    friend class World;

    WeldJoint(Body* a, Body* b, Vector2d localA, Vector2d localB);
    void InitVelocityConstraints(FInt dt);
    void SolveVelocityConstraints();

    Body* a_;
    Body* b_;
    Vector2d localA_;
    Vector2d localB_;
    FInt referenceAngle_;
    bool collideConnected_ = false;

    // Solver state for one step.
    Vector2d rA_, rB_;
    FInt k_[3][3];
    Vector2d bias1_;
    FInt bias2_;
    Vector2d impulse1_;
    FInt impulse2_;
};

}  // namespace naval::physics
